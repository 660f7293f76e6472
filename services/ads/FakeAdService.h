#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/ads/AdCallback.h"
#include "services/ads/AdListeners.h"
#include "services/ads/AdService.h"

namespace services::ads {

// An ad service a test scripts: which kinds are loaded, whether a show is accepted, what each
// show delivers, and callbacks delivered on cue from the test's thread or from another one.
// It records every call. By default nothing is loaded, shows are accepted and deliver nothing:
// an accepted show is an ad that never closes until the test says so.
//
//     FakeAdService ads;
//     ads.SetLoaded(AdKind::RewardedVideo, true);
//     ads.SetOnShow(AdKind::RewardedVideo, {AdCallback::RewardedVideoFinished,
//                                           AdCallback::RewardedVideoClosed});
//     ads.DeliverFromThread({AdCallback::InterstitialClosed, AdCallback::InterstitialClosed});
class FakeAdService final : public AdService {
public:
    struct StartCall {
        std::string appKey;
        int32_t adTypes = 0;
    };
    struct ShowCall {
        AdKind kind;
        std::string placement;
        bool accepted = false;
    };

    // --- Script ----------------------------------------------------------------------------
    void SetLoaded(AdKind kind, bool loaded);
    void SetShowAccepted(AdKind kind, bool accepted);
    void SetPredictedEcpm(AdKind kind, double ecpm);
    // The callbacks an accepted show of `kind` delivers at once, on the caller's thread.
    void SetOnShow(AdKind kind, std::vector<AdCallback> callbacks);
    // Whether an ad is on screen. An accepted show puts one up; a delivered closed or
    // show-failed callback takes it down.
    void SetShowing(bool showing);

    // --- Delivery --------------------------------------------------------------------------
    // On this thread, in order. Loaded callbacks pass isPrecache false, a closed video passes
    // finished true, a finished one the amount 1 and the name "reward".
    void Deliver(AdCallback callback);
    void Deliver(const std::vector<AdCallback>& callbacks);
    // On a new thread, in order; returns once that thread has delivered them all.
    void DeliverFromThread(const std::vector<AdCallback>& callbacks);
    // A closed video that was not watched to the end.
    void DeliverRewardedVideoClosed(bool finished);

    // --- Records -------------------------------------------------------------------------
    std::vector<StartCall> starts() const;
    std::vector<ShowCall> shows() const;
    // Placements of the shows of `kind`, accepted or not.
    std::vector<std::string> placementsShown(AdKind kind) const;
    bool hasRewardedVideoListener() const;
    bool hasInterstitialListener() const;

    // --- AdService -----------------------------------------------------------------------
    void Initialize(const std::string& appKey, int32_t adTypes) override;
    bool IsLoaded(AdKind kind) override;
    bool Show(AdKind kind, const std::string& placement) override;
    double PredictedEcpm(AdKind kind) override;
    bool IsShowing() override;
    void SetRewardedVideoCallbacks(RewardedVideoListener* listener) override;
    void SetInterstitialCallbacks(InterstitialListener* listener) override;

private:
    void Notify(AdCallback callback, bool flag);

    mutable std::mutex mutex_;
    std::map<AdKind, bool> loaded_;
    std::map<AdKind, bool> refused_;
    std::map<AdKind, double> ecpm_;
    std::map<AdKind, std::vector<AdCallback>> onShow_;
    bool showing_ = false;
    bool rewardedVideoListener_ = false;
    bool interstitialListener_ = false;
    std::vector<StartCall> starts_;
    std::vector<ShowCall> shows_;
    AdListeners listeners_;
};

}  // namespace services::ads
