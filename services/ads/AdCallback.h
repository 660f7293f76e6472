#pragma once

#include <string_view>

namespace services::ads {

// One of the fifteen calls an ad service makes to its listeners, so that a service can
// deliver them by name (the house ad, the scriptable fake).
enum class AdCallback {
    RewardedVideoLoaded,
    RewardedVideoFailedToLoad,
    RewardedVideoShowFailed,
    RewardedVideoShown,
    RewardedVideoFinished,
    RewardedVideoClosed,
    RewardedVideoExpired,
    RewardedVideoClicked,
    InterstitialLoaded,
    InterstitialFailedToLoad,
    InterstitialShowFailed,
    InterstitialShown,
    InterstitialClosed,
    InterstitialClicked,
    InterstitialExpired,
};

constexpr bool IsRewardedVideoCallback(AdCallback callback) {
    return callback <= AdCallback::RewardedVideoClicked;
}

}  // namespace services::ads
