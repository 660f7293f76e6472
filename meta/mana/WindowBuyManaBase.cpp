/*
 * Sells packs of mana for coins and leads the player back to the start-level window. Prepare keeps
 * the booster picks and fills the labels. A buy either trades coins for mana, saves the profile
 * and reports the change, or, when coins are short, opens the shop with this window as the one to
 * return to. A completed buy and a plain close both restore the start window before this one
 * closes.
 */
#include "meta/mana/WindowBuyManaBase.h"

#include <string>

#include "app/AnalyticsManager.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/ShopWindowLink.h"
#include "app/ui/WindowOpening.h"
#include "common/Constans.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/Text.h"
#include "meta/start/WindowStartLevelBase.h"

namespace {

// An unset reference is skipped, so a scene may leave out any of the labels.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

}  // namespace

// Replaces each digit 5 of the localized text, so a translation may put the number anywhere as
// long as it keeps the 5. With 20, "5% Discount" becomes "20% Discount". The inserted number is
// not scanned again, so a discount of 15 stays 15.
std::string WindowBuyManaBase::DiscountText(int discount) {
    if (discount == 0) {
        return {};
    }
    const LocalizationManager* texts = LocalizationManager::instance();
    const std::string text =
        texts != nullptr ? texts->LocalizeString("5% Discount") : std::string("5% Discount");
    const std::string number = std::to_string(discount);
    std::string result;
    for (const char c : text) {
        if (c == '5') {
            result += number;
        } else {
            result += c;
        }
    }
    return result;
}

void WindowBuyManaBase::Prepare(int booster, bool boosterSelected0, bool boosterSelected1,
                                bool boosterSelected2) {
    boosterId = booster;
    boosterSelected = {boosterSelected0, boosterSelected1, boosterSelected2};
    for (size_t k = 0; k < kPacks; ++k) {
        SetText(discounts[k], DiscountText(Constans::manaDiscounts[k]));
        SetText(prices[k], std::to_string(Constans::manaPrices[k]));
        SetText(counts[k], "x" + std::to_string(Constans::manaMultiplers[k]));
    }
}

void WindowBuyManaBase::BuyClicked(int offerId) {
    // The closeing test keeps a second tap during the closing from buying twice; the range test
    // guards the array reads below.
    if (closeing || offerId < 0 || offerId >= kPacks) {
        return;
    }
    const auto k = static_cast<size_t>(offerId);
    const int price = Constans::manaPrices[k];
    const int amount = Constans::manaMultiplers[k];
    ProfileManager& profiles = ProfileManager::instance();
    // A balance equal to the price is enough and drops to 0.
    if (profiles.profile.coins < price) {
        if (engine::GameObject* shop = shopWindow.get()) {
            if (ShopWindowLink* link = shop->GetComponent<ShopWindowLink>()) {
                link->SetBackWindow(&gameObject());
                link->Open();
            }
        }
    } else {
        // Both balances change before the single Save, so the mana is never saved without its
        // payment.
        profiles.profile.mana += amount;
        profiles.profile.coins -= price;
        profiles.Save();
        // The events carry changes, not totals, hence the negative price.
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -price);
        DatabaseManager::instance().DeltaEvent(TQD::MANA, amount);
        AnalyticsManager::LogBoughtMana(amount, price);
        // The map's mana counter shows the new mana here once the map holds one; the level
        // scene has none.
        PrepareStartLevelWindow();
    }
    Close();
    engine::ui::Sounds::PlayButtonClick();
}

void WindowBuyManaBase::CloseClicked() {
    if (closeing) {
        return;
    }
    PrepareStartLevelWindow();
    Close();
    engine::ui::Sounds::PlayButtonClick();
}

void WindowBuyManaBase::PrepareStartLevelWindow() {
    WindowStartLevelBase* start = startLevelWindow.get();
    if (start == nullptr) {
        return;
    }
    const PersistenceObject* app = PersistenceObject::instance();
    const int level = app != nullptr ? app->levelNumber : 0;
    const Profile& profile = ProfileManager::instance().profile;
    // A level of 0 or one beyond the statistics table counts as 0 stars instead of reading outside
    // the array.
    const int stars = level > 0 && static_cast<size_t>(level) < Profile::kLevelStatsCount
                          ? profile.levelStats[static_cast<size_t>(level)].stars
                          : 0;
    start->Prepare(stars, profile.mana);
    for (int i = 0; i < static_cast<int>(boosterSelected.size()); ++i) {
        if (boosterSelected[static_cast<size_t>(i)]) {
            start->SelectBooster(i);
        }
    }
    SwitchOnAfresh(start->gameObject());
}
