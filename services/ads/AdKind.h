#pragma once

#include <cstdint>
#include <string_view>

namespace services::ads {

// The two kinds of ad the game shows: full-screen ads between scenes, and videos the player
// watches by choice for a reward.
enum class AdKind { Interstitial, RewardedVideo };

// The mediation service's flags for the kinds it is started with; both together are 131.
inline constexpr int32_t kInterstitialAdType = 3;
inline constexpr int32_t kRewardedVideoAdType = 128;

constexpr int32_t AdTypeOf(AdKind kind) {
    return kind == AdKind::Interstitial ? kInterstitialAdType : kRewardedVideoAdType;
}

// "Interstitial" or "RewardedVideo".
constexpr std::string_view AdKindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "Interstitial" : "RewardedVideo";
}

}  // namespace services::ads
