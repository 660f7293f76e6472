/*
 * Trades coins from the profile for extra moves in the running level, or passes the player to the
 * shop when the coins are short. Both ways end in Close, after which isOpen refuses another press.
 */
#include "level/windows/WindowGetMoreMoves.h"

#include <string>

#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"
#include "app/sync/DatabaseManager.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"

void WindowGetMoreMoves::Created() {
    if (engine::ui::Text* price = movesPriceText.get()) {
        price->SetText(std::to_string(priceForMoves));
    }
}

void WindowGetMoreMoves::GetMovesClicked() {
    GameController* game = GameController::instance();
    if (!isOpen() || game == nullptr) {
        return;
    }
    ProfileManager& profiles = ProfileManager::instance();
    if (profiles.profile.coins >= priceForMoves) {
        profiles.profile.coins -= priceForMoves;
        game->MovesBought2(kMoves);
        // Saved once the coins are taken; the database then gets the same amount as a negative
        // change, not the new balance.
        profiles.Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -priceForMoves);
    } else {
        LivesTrade::SendToShop(shopWindow.get(), &gameObject());
    }
    Close();
    LivesTrade::PlayClick();
}

void WindowGetMoreMoves::ContinueClicked() {
    if (!isOpen()) {
        return;
    }
    Close();
    LivesTrade::PlayClick();
}
