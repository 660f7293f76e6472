#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/ads/AdListeners.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdControls.h"
#include "services/ads/HouseAdPresenter.h"
#include "services/ads/HouseAdSettings.h"

namespace services::ads {

// Our own ad, shown where no mediation service exists (the desktop): both kinds are ready as
// soon as the service is started, and a show puts up a full-screen panel with a countdown
// (3 s for an interstitial, 5 s for a rewarded video, in real time) after which the player
// may close it. A rewarded video closed after its countdown counts as watched: the listener
// hears finished, then closed(true). An interstitial reports closed.
class HouseAdService final : public AdService, public HouseAdControls {
public:
    // Seconds of real time; by default the running engine's real clock (so headless runs
    // count in frames), else the system's steady clock.
    using Clock = std::function<double()>;

    explicit HouseAdService(std::unique_ptr<HouseAdPresenter> presenter,
                            HouseAdSettings settings = HouseAdSettings::FromBuild(),
                            Clock realSeconds = {});

    // --- AdService -----------------------------------------------------------------------
    void Initialize(const std::string& appKey, int32_t adTypes) override;
    bool IsLoaded(AdKind kind) override;
    // Refused before the kind was started and while an ad shows.
    bool Show(AdKind kind, const std::string& placement) override;
    double PredictedEcpm(AdKind kind) override;
    bool IsShowing() override;
    void SetRewardedVideoCallbacks(RewardedVideoListener* listener) override;
    void SetInterstitialCallbacks(InterstitialListener* listener) override;

    // --- HouseAdControls, for the panel ------------------------------------------------
    std::string CountdownText() const override;
    bool CloseAvailable() const override;
    void ClosePressed() override;

    static double EngineRealSeconds();

private:
    double SecondsLeftLocked() const;

    mutable std::mutex mutex_;
    std::unique_ptr<HouseAdPresenter> presenter_;
    HouseAdSettings settings_;
    Clock clock_;
    int32_t startedTypes_ = 0;
    std::optional<AdKind> showing_;
    double shownAt_ = 0.0;
    AdListeners listeners_;
};

}  // namespace services::ads
