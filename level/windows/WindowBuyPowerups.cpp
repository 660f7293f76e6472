#include "level/windows/WindowBuyPowerups.h"

#include "app/AnalyticsManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void WindowBuyPowerups::Set(int32_t powerup) {
    if (!PowerupPurchase::IsPowerup(powerup)) {
        return;
    }
    id = powerup;
    if (engine::ui::Image* icon = powerupIcon.get()) {
        icon->SetSprite(powerupIconsSprites[static_cast<size_t>(id - 1)]);
    }
    count = kMinCount;
    basePrice = PowerupPurchase::Pack(id, 0).price;
}

void WindowBuyPowerups::OnEnable() {
    engine::ui::Window::OnEnable();
    ShowCounter();
    AnalyticsManager::LogCustomPowerupBuyWindowApear();
}

void WindowBuyPowerups::ShowCounter() {
    if (engine::ui::Text* counter = counterText.get()) {
        counter->SetText("+" + std::to_string(count));
    }
    if (engine::ui::Text* price = priceText.get()) {
        price->SetText(std::to_string(count * basePrice));
    }
}

void WindowBuyPowerups::IncreaseClicked() {
    if (closeing) {
        return;
    }
    if (count < kMaxCount) {
        ++count;
    }
    ShowCounter();
    PowerupPurchase::PlayClick();
}

void WindowBuyPowerups::DecreaseClicked() {
    if (closeing) {
        return;
    }
    if (count > kMinCount) {
        --count;
    }
    ShowCounter();
    PowerupPurchase::PlayClick();
}

void WindowBuyPowerups::BuyClicked() {
    // As in the pack window: a tap on a window on its way out buys nothing. Nor does one on a
    // window opened without Set, which has no price yet and would give the pieces away.
    if (closeing || basePrice <= 0) {
        return;
    }
    const int32_t price = count * basePrice;
    if (!PowerupPurchase::CanAfford(price)) {
        PowerupPurchase::SendToShop(shopWindow.get(), &gameObject());
    } else {
        PowerupPurchase::Buy(id, count, price);
    }
    Close();
    PowerupPurchase::PlayClick();
}

void WindowBuyPowerups::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    PowerupPurchase::PlayClick();
    AnalyticsManager::LogCustomPowerupBuyCanceled();
}
