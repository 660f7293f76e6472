/*
 * Records ad callbacks of both kinds in one list, so a test can compare the exact order of events
 * with the lines it expects. Each callback turns its arguments into text and passes it to Add, and
 * lines() hands the list out; both take the same mutex.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/ads/InterstitialListener.h"
#include "services/ads/RewardedVideoListener.h"

namespace testing_support {

// Writes every ad callback it hears as a short line ("rewarded.closed(true)"), from any thread.
class AdListenerLog final : public services::ads::RewardedVideoListener,
                            public services::ads::InterstitialListener {
public:
    // Returns a copy made under the lock, so the caller can compare it while other threads go on
    // adding lines.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    void onRewardedVideoLoaded(bool isPrecache) override {
        Add(std::string("rewarded.loaded(") + (isPrecache ? "true" : "false") + ")");
    }
    void onRewardedVideoFailedToLoad() override { Add("rewarded.failedToLoad"); }
    void onRewardedVideoShowFailed() override { Add("rewarded.showFailed"); }
    void onRewardedVideoShown() override { Add("rewarded.shown"); }
    void onRewardedVideoFinished(double amount, const std::string& name) override {
        // The amount loses its fraction: 1.0 with the name "reward" becomes
        // "rewarded.finished(1,reward)", and 1.9 would also read 1.
        Add("rewarded.finished(" + std::to_string(static_cast<int>(amount)) + "," + name + ")");
    }
    void onRewardedVideoClosed(bool finished) override {
        Add(std::string("rewarded.closed(") + (finished ? "true" : "false") + ")");
    }
    void onRewardedVideoExpired() override { Add("rewarded.expired"); }
    void onRewardedVideoClicked() override { Add("rewarded.clicked"); }
    void onInterstitialLoaded(bool isPrecache) override {
        Add(std::string("interstitial.loaded(") + (isPrecache ? "true" : "false") + ")");
    }
    void onInterstitialFailedToLoad() override { Add("interstitial.failedToLoad"); }
    void onInterstitialShowFailed() override { Add("interstitial.showFailed"); }
    void onInterstitialShown() override { Add("interstitial.shown"); }
    void onInterstitialClosed() override { Add("interstitial.closed"); }
    void onInterstitialClicked() override { Add("interstitial.clicked"); }
    void onInterstitialExpired() override { Add("interstitial.expired"); }

private:
    // The line is already built when the lock is taken, so the lock covers only the move into the
    // list.
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }

    // Mutable because lines() is const and still has to lock.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace testing_support
