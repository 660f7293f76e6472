#include "app/lives/WindowOutOfLives.h"

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"

namespace {

bool VideoReady() {
    AdsManager* ads = AdsManager::instance();
    return ads != nullptr && ads->IsRewardedVideoLoaded();
}

}  // namespace

void WindowOutOfLives::OnEnable() {
    engine::ui::Window::OnEnable();
    // A window opened again has started no video yet, whatever the last one left behind.
    adInProgress = false;
    LivesTrade::ListenForVideoLife(this, adInProgress, kPlacement);
    if (engine::ui::Text* price = livesPriceText.get()) {
        price->SetText(std::to_string(priceForLives));
    }
    // The video is offered only when one is ready as the window opens.
    const bool offer = VideoReady();
    for (const auto& part : {videoText, videoButton}) {
        if (engine::GameObject* object = part.get()) {
            object->SetActive(offer);
        }
    }
}

void WindowOutOfLives::OnDisable() {
    LivesTrade::StopListeningForVideoLife(this);
}

// The ads manager outlives the scene: it must not keep calling a window that has gone.
void WindowOutOfLives::OnDestroy() {
    LivesTrade::StopListeningForVideoLife(this);
}

void WindowOutOfLives::Update() {
    if (closeing) {
        return;
    }
    if (ProfileManager::instance().profile.lives > 0 && !adInProgress) {
        ContinueClicked();
    }
}

void WindowOutOfLives::GetLivesClicked() {
    // A press on a window on its way out would buy behind the shop or the level-failed window
    // that already took its place.
    if (adInProgress || closeing ||
        ProfileManager::instance().profile.lives >= LivesTrade::kMaxLives) {
        return;
    }
    if (!LivesTrade::CanAfford(priceForLives)) {
        // Without a shop the window stays: closing it would leave the player nowhere.
        if (LivesTrade::SendToShop(shopWindow.get(), &gameObject())) {
            Close();
            LivesTrade::PlayClick();
        }
        return;
    }
    LivesTrade::BuyRefill(priceForLives);
    OpenLevelFailedWindow();
    Close();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ResetInterstitialTimer();
    }
    const GameController* level = GameController::instance();
    AnalyticsManager::LogBought5Lives(level != nullptr ? level->levelNumber : 0,
                                      GameScenes::kCoreGame);
    LivesTrade::PlayClick();
}

void WindowOutOfLives::ContinueClicked() {
    if (closeing || adInProgress) {
        return;
    }
    OpenLevelFailedWindow();
    Close();
    LivesTrade::PlayClick();
}

void WindowOutOfLives::FreeLifeClicked() {
    AdsManager* ads = AdsManager::instance();
    if (adInProgress || closeing || ads == nullptr || !ads->IsRewardedVideoLoaded()) {
        return;
    }
    adInProgress = true;
    ads->ShowRewardedVideo(kPlacement);
    ads->ResetInterstitialTimer();
    LivesTrade::PlayClick();
}

void WindowOutOfLives::Close() {
    LivesTrade::StopListeningForVideoLife(this);
    engine::ui::Window::Close();
}

void WindowOutOfLives::OpenLevelFailedWindow() {
    if (engine::GameObject* window = levelFailedWindow.get()) {
        window->SetActive(true);
    }
}
