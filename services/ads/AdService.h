#pragma once

#include <cstdint>
#include <string>

#include "services/ads/AdKind.h"
#include "services/ads/InterstitialListener.h"
#include "services/ads/RewardedVideoListener.h"

namespace services::ads {

// The ad mediation service as the game uses it: started once with the application key and the
// kinds of ad, asked whether an ad is ready, told to show one for a named placement, asked
// what an ad is predicted to earn. It reports back through two listeners, on any thread.
class AdService {
public:
    virtual ~AdService() = default;

    // `adTypes` holds the kinds' flags (kInterstitialAdType | kRewardedVideoAdType).
    virtual void Initialize(const std::string& appKey, int32_t adTypes) = 0;
    virtual bool IsLoaded(AdKind kind) = 0;
    // Puts an ad of `kind` on screen for `placement`; false when it will not show.
    virtual bool Show(AdKind kind, const std::string& placement) = 0;
    // What an ad of `kind` is predicted to earn per thousand shows.
    virtual double PredictedEcpm(AdKind kind) = 0;
    // An ad is on screen now.
    virtual bool IsShowing() = 0;

    // Where the callbacks go. Null stops them: once that call returns, no callback to the old
    // listener is running or will come.
    virtual void SetRewardedVideoCallbacks(RewardedVideoListener* listener) = 0;
    virtual void SetInterstitialCallbacks(InterstitialListener* listener) = 0;
};

}  // namespace services::ads
