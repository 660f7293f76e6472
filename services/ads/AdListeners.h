#pragma once

#include <mutex>
#include <string>

#include "services/ads/AdCallback.h"
#include "services/ads/InterstitialListener.h"
#include "services/ads/RewardedVideoListener.h"

namespace services::ads {

// The listeners an ad service calls, safe from any thread. A call runs under a lock, so once
// a listener has been taken away (set to null) no call to it is still running or will start:
// its owner may go. A listener may call back into the service from inside a callback.
class AdListeners {
public:
    void SetRewardedVideo(RewardedVideoListener* listener);
    void SetInterstitial(InterstitialListener* listener);

    // Calls the listener of the callback's kind, on this thread; nothing when there is none.
    // `flag` is the loaded callbacks' isPrecache and the closed callback's finished; `amount`
    // and `name` go with a finished video.
    void Notify(AdCallback callback, bool flag = false, double amount = 0.0,
                const std::string& name = {});

private:
    std::recursive_mutex mutex_;
    RewardedVideoListener* rewardedVideo_ = nullptr;
    InterstitialListener* interstitial_ = nullptr;
};

}  // namespace services::ads
