/*
 * Reads the build's two eCPM texts into numbers; text that is no usable amount becomes 0 with a
 * warning, and empty text becomes 0 silently.
 */
#include "services/ads/HouseAdSettings.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/BuildSettings.h"
#include "engine/platform/Log.h"

namespace services::ads {

HouseAdSettings HouseAdSettings::FromBuild() {
    HouseAdSettings settings;
    settings.interstitialEcpm = ParseEcpm(QUILLMERE_SETTING_HOUSE_AD_INTERSTITIAL_ECPM);
    settings.rewardedVideoEcpm = ParseEcpm(QUILLMERE_SETTING_HOUSE_AD_REWARDED_ECPM);
    return settings;
}

double HouseAdSettings::ParseEcpm(std::string_view text) {
    if (text.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what turns down
    // "1.25x". It also accepts "inf" and "nan", hence isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0) {
        engine::Log::Warning("house ad: eCPM setting \"" + std::string(text) +
                             "\" is no amount; using 0");
        return 0.0;
    }
    return value;
}

}  // namespace services::ads
