/*
 * Turns a callback value into the matching call on the registered listener. Notify holds the mutex
 * through that call, which is what makes a setter on another thread wait for it to end. The
 * listeners aren't owned: each must stay alive until it is replaced or set to null.
 */
#include "services/ads/AdListeners.h"

namespace services::ads {

// Waits while another thread is inside a callback, so the caller must not hold a lock that
// callback needs. From inside a callback on the same thread it goes through at once, with that
// callback still running.
void AdListeners::SetRewardedVideo(RewardedVideoListener* listener) {
    std::lock_guard lock(mutex_);
    rewardedVideo_ = listener;
}

void AdListeners::SetInterstitial(InterstitialListener* listener) {
    std::lock_guard lock(mutex_);
    interstitial_ = listener;
}

void AdListeners::Notify(AdCallback callback, bool flag, double amount, const std::string& name) {
    std::lock_guard lock(mutex_);
    // Rests on the enum's order: RewardedVideoClicked is 7 and goes in here, InterstitialLoaded is
    // 8 and doesn't. A new video callback must be placed before RewardedVideoClicked.
    if (IsRewardedVideoCallback(callback)) {
        RewardedVideoListener* listener = rewardedVideo_;
        if (listener == nullptr) {
            return;
        }
        switch (callback) {
            case AdCallback::RewardedVideoLoaded:
                listener->onRewardedVideoLoaded(flag);
                break;
            case AdCallback::RewardedVideoFailedToLoad:
                listener->onRewardedVideoFailedToLoad();
                break;
            case AdCallback::RewardedVideoShowFailed:
                listener->onRewardedVideoShowFailed();
                break;
            case AdCallback::RewardedVideoShown:
                listener->onRewardedVideoShown();
                break;
            case AdCallback::RewardedVideoFinished:
                listener->onRewardedVideoFinished(amount, name);
                break;
            case AdCallback::RewardedVideoClosed:
                listener->onRewardedVideoClosed(flag);
                break;
            case AdCallback::RewardedVideoExpired:
                listener->onRewardedVideoExpired();
                break;
            case AdCallback::RewardedVideoClicked:
                listener->onRewardedVideoClicked();
                break;
            // No present video callback gets here; one added without its own case would be dropped
            // silently.
            default:
                break;
        }
        return;
    }
    InterstitialListener* listener = interstitial_;
    if (listener == nullptr) {
        return;
    }
    switch (callback) {
        case AdCallback::InterstitialLoaded:
            listener->onInterstitialLoaded(flag);
            break;
        case AdCallback::InterstitialFailedToLoad:
            listener->onInterstitialFailedToLoad();
            break;
        case AdCallback::InterstitialShowFailed:
            listener->onInterstitialShowFailed();
            break;
        case AdCallback::InterstitialShown:
            listener->onInterstitialShown();
            break;
        case AdCallback::InterstitialClosed:
            listener->onInterstitialClosed();
            break;
        case AdCallback::InterstitialClicked:
            listener->onInterstitialClicked();
            break;
        case AdCallback::InterstitialExpired:
            listener->onInterstitialExpired();
            break;
        default:
            break;
    }
}

}  // namespace services::ads
