#pragma once

namespace services::ads {

// What the ad service tells about interstitials. Calls may come on any thread.
class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;

    virtual void onInterstitialLoaded(bool isPrecache) = 0;
    virtual void onInterstitialFailedToLoad() = 0;
    virtual void onInterstitialShowFailed() = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialClosed() = 0;
    virtual void onInterstitialClicked() = 0;
    virtual void onInterstitialExpired() = 0;
};

}  // namespace services::ads
