#include "app/lives/CoinsPanel.h"

#include <string>

#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"
#include "engine/ui/Text.h"

namespace {

// Whether the map shows a reward window (the daily reward, a special offer, or a reward popup
// still paying out). The map answers it once it exists; until then nothing is up.
bool AnyRewardWindowActive() {
    return false;
}

}  // namespace

void CoinsPanel::Start() {
    Show(ProfileManager::instance().profile.coins);
}

void CoinsPanel::Update() {
    const int32_t coins = ProfileManager::instance().profile.coins;
    if (coins != coinsCount && !AnyRewardWindowActive()) {
        Show(coins);
    }
}

void CoinsPanel::Show(int32_t coins) {
    coinsCount = coins;
    if (engine::ui::Text* text = coinsText.get()) {
        text->SetText(std::to_string(coins));
    }
}

// The shop from the counter brings the player back to the map alone.
void CoinsPanel::AddClicked() {
    LivesTrade::SendToShop(shopWindow.get(), nullptr);
    LivesTrade::PlayClick();
}
