#pragma once

#include <string_view>

#include "services/ads/AdKind.h"

namespace services::ads {

// How the house ad runs: how long each kind counts down before it can be closed, and what
// it is predicted to earn.
struct HouseAdSettings {
    double interstitialSeconds = 3.0;
    double rewardedVideoSeconds = 5.0;
    double interstitialEcpm = 0.0;
    double rewardedVideoEcpm = 0.0;

    // The build's eCPM settings, QUILLMERE_HOUSE_AD_INTERSTITIAL_ECPM and
    // QUILLMERE_HOUSE_AD_REWARDED_ECPM (empty: 0).
    static HouseAdSettings FromBuild();
    // A decimal number such as "1.25"; empty, malformed, negative or not finite is 0.
    static double ParseEcpm(std::string_view text);

    double CountdownSeconds(AdKind kind) const {
        return kind == AdKind::Interstitial ? interstitialSeconds : rewardedVideoSeconds;
    }
    double Ecpm(AdKind kind) const {
        return kind == AdKind::Interstitial ? interstitialEcpm : rewardedVideoEcpm;
    }
};

}  // namespace services::ads
