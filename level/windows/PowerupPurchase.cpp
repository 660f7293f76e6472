/*
 * Carries out a powerup purchase and answers the questions around it: the pack, whether the coins
 * suffice, the discount label. The functions keep no state of their own and work on the shared
 * managers; a caller looks up a pack, asks CanAfford, then calls Buy or SendToShop.
 */
#include "level/windows/PowerupPurchase.h"

#include "app/AnalyticsManager.h"
#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/ShopWindowLink.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"

namespace PowerupPurchase {

// Pack 1 of powerup 2 is entry (2 - 1) * 3 + 1 = 4 of the shop's list.
ShopPacks::Pack Pack(int id, int pack) {
    // The shop lists the same packs, three to a powerup in the profile's order.
    return ShopPacks::PowerupPack((id - 1) * kPacks + pack);
}

bool CanAfford(int32_t price) {
    return ProfileManager::instance().profile.coins >= price;
}

// Takes the coins without checking the balance, so CanAfford has to be asked first.
void Buy(int id, int32_t count, int32_t price) {
    ProfileManager& profiles = ProfileManager::instance();
    profiles.profile.powerups[static_cast<size_t>(id - 1)] += count;
    profiles.profile.coins -= price;
    profiles.Save();
    DatabaseManager& sync = DatabaseManager::instance();
    sync.DeltaEvent(TQD::COINS, -price);
    // Needs the powerup members of TQD to be consecutive and in id order: id 1 adds 0, id 5 adds
    // 4.
    sync.DeltaEvent(static_cast<TQD>(static_cast<int32_t>(TQD::POWERUP1) + id - 1), count);
    if (GameController* game = GameController::instance()) {
        game->UpdatePowerupButtons();
        game->LogPowerupBought(id, count, price);
    }
}

void SendToShop(engine::GameObject* shopWindow, engine::GameObject* backWindow) {
    AnalyticsManager::LogCustomTryBuyPowerupWhenNoCash();
    ShopWindowLink* shop =
        shopWindow != nullptr ? shopWindow->GetComponent<ShopWindowLink>() : nullptr;
    if (shop != nullptr) {
        shop->SetBackWindow(backWindow);
        shop->Open();
    }
}

std::string DiscountText(int discount) {
    if (discount == 0) {
        return {};
    }
    const LocalizationManager* texts = LocalizationManager::instance();
    std::string text =
        texts != nullptr ? texts->LocalizeString("5% Discount") : std::string("5% Discount");
    // Replaces just the first 5, so 15 gives "15% Discount"; a translation without a 5 is returned
    // unchanged.
    if (const size_t five = text.find('5'); five != std::string::npos) {
        text.replace(five, 1, std::to_string(discount));
    }
    return text;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

}  // namespace PowerupPurchase
