/*
 * Fills three pack offers for one powerup and sells the one that is pressed. Prepare keeps the
 * powerup as a zero-based index and writes the labels; BuyClicked later turns that index back into
 * an id and looks the pack up again, so the price charged comes from the same lookup as the price
 * shown. A purchase, a trip to the shop and a cancel all end in Close, and a window that is
 * closing refuses further presses.
 */
#include "level/windows/WindowBuyPowerupsNew.h"

#include "app/AnalyticsManager.h"
#include "app/LocalizationManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

}  // namespace

// An id that is no powerup changes nothing: the window keeps the powerup it had, or -1 if it never
// had one, and BuyClicked refuses -1.
void WindowBuyPowerupsNew::Prepare(int id) {
    if (!PowerupPurchase::IsPowerup(id)) {
        return;
    }
    // Ids start at 1 and the arrays at 0, so powerup 3 becomes index 2, which picks both its name
    // and its picture.
    powerupId = id - 1;
    const auto at = static_cast<size_t>(powerupId);
    SetText(powerupName, "<b>" + Localized(PowerupPurchase::kNames[at]) + "</b>");
    for (size_t k = 0; k < kPacks; ++k) {
        const ShopPacks::Pack pack = PowerupPurchase::Pack(id, static_cast<int>(k));
        if (engine::ui::Image* picture = powerupsImages[k].get()) {
            picture->SetSprite(powerupsSprites[at]);
        }
        // The label is written for a discount of 0 too; the ribbon it sits on is then switched
        // off.
        SetText(powerupsDiscounts[k], PowerupPurchase::DiscountText(pack.discount));
        if (engine::GameObject* ribbon = powerupsDiscountRibbons[k].get()) {
            ribbon->SetActive(pack.discount != 0);
        }
        SetText(powerupsPrices[k], std::to_string(pack.price));
        SetText(powerupsMultiplers[k], "x" + std::to_string(pack.count));
    }
}

// Also when the shop brings the window back: it shows the packs it was prepared with.
void WindowBuyPowerupsNew::OnEnable() {
    AnalyticsManager::LogCustomPowerupBuyWindowApear();
    engine::ui::Window::OnEnable();
}

void WindowBuyPowerupsNew::BuyClicked(int offerId) {
    // A second tap while the window fades out would buy the pack again behind the shop or
    // the level that already took its place.
    if (closeing || offerId < 0 || offerId >= kPacks || powerupId < 0 ||
        powerupId >= PowerupPurchase::kPowerups) {
        return;
    }
    const int id = powerupId + 1;
    const ShopPacks::Pack pack = PowerupPurchase::Pack(id, offerId);
    if (!PowerupPurchase::CanAfford(pack.price)) {
        // The window passes its own object along so that the shop can bring it back.
        PowerupPurchase::SendToShop(shopWindow.get(), &gameObject());
    } else {
        PowerupPurchase::Buy(id, pack.count, pack.price);
    }
    Close();
    PowerupPurchase::PlayClick();
}

void WindowBuyPowerupsNew::CloseClicked() {
    if (closeing) {
        return;
    }
    AnalyticsManager::LogCustomPowerupBuyCanceled();
    Close();
    PowerupPurchase::PlayClick();
}
