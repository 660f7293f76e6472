#pragma once

#include <string>

namespace services::ads {

// What the ad service tells about rewarded videos. Calls may come on any thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
    virtual void onRewardedVideoShown() = 0;
    // Watched to the end: the reward is earned.
    virtual void onRewardedVideoFinished(double amount, const std::string& name) = 0;
    virtual void onRewardedVideoClosed(bool finished) = 0;
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoClicked() = 0;
};

}  // namespace services::ads
