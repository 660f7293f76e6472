#include "app/lives/WindowGetExtraLive.h"

#include "app/AdsManager.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"

void WindowGetExtraLive::OnEnable() {
    engine::ui::Window::OnEnable();
    // A window opened again has started no video yet, whatever the last one left behind.
    adInProgress = false;
    LivesTrade::ListenForVideoLife(this, adInProgress, kPlacement);
}

void WindowGetExtraLive::OnDisable() {
    LivesTrade::StopListeningForVideoLife(this);
}

// The ads manager outlives the scene: it must not keep calling a window that has gone.
void WindowGetExtraLive::OnDestroy() {
    LivesTrade::StopListeningForVideoLife(this);
}

void WindowGetExtraLive::Update() {
    if (closeing) {
        return;
    }
    if (ProfileManager::instance().profile.lives > 0 && !adInProgress) {
        Close();
    }
}

void WindowGetExtraLive::FreeLifeClicked() {
    if (adInProgress || closeing) {
        return;
    }
    AdsManager* ads = AdsManager::instance();
    if (ads != nullptr && ads->IsRewardedVideoLoaded()) {
        adInProgress = true;
        ads->ShowRewardedVideo(kPlacement);
        ads->ResetInterstitialTimer();
    } else {
        Close();
    }
    LivesTrade::PlayClick();
}

void WindowGetExtraLive::ContinueClicked() {
    if (adInProgress || closeing) {
        return;
    }
    Close();
    LivesTrade::PlayClick();
}

void WindowGetExtraLive::Close() {
    LivesTrade::StopListeningForVideoLife(this);
    engine::ui::Window::Close();
}
