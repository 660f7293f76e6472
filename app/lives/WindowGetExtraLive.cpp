#include "app/lives/WindowGetExtraLive.h"

#include "app/AdsManager.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"

void WindowGetExtraLive::OnEnable() {
    engine::ui::Window::OnEnable();
    // A window opened again has started no video yet, whatever the last one left behind.
    adInProgress = false;
    ListenToAds();
}

void WindowGetExtraLive::OnDisable() {
    StopListeningToAds();
}

// The ads manager outlives the scene: it must not keep calling a window that has gone.
void WindowGetExtraLive::OnDestroy() {
    StopListeningToAds();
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
    StopListeningToAds();
    engine::ui::Window::Close();
}

void WindowGetExtraLive::ListenToAds() {
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        return;
    }
    StopListeningToAds();
    ads->OnRewardedVideoFinishedDelegate.Add([this] { OnRewardedVideoFinished(); }, this);
    ads->OnRewardedVideoClosedDelegate.Add([this] { OnRewardedVideoClosed(); }, this);
}

void WindowGetExtraLive::StopListeningToAds() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->OnRewardedVideoFinishedDelegate.RemoveAll(this);
        ads->OnRewardedVideoClosedDelegate.RemoveAll(this);
    }
}

// The reward is this window's only for a video it started: the daily-reward window's video
// gives no life here.
void WindowGetExtraLive::OnRewardedVideoFinished() {
    if (adInProgress) {
        LivesTrade::GiveVideoLife(kPlacement);
    }
}

void WindowGetExtraLive::OnRewardedVideoClosed() {
    adInProgress = false;
}
