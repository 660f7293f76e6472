#pragma once

#include <atomic>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "services/ads/InterstitialListener.h"
#include "services/ads/RewardedVideoListener.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The game's side of the ads: starts the ad service, keeps the interstitial timer, answers
// whether an ad is loaded, shows one for a placement and remembers its predicted eCPM, and
// turns the service's callbacks (which may come on any thread) into three events that run on
// the main thread in its next frame: rewarded video finished, rewarded video closed,
// interstitial closed, always in that order. One lives for the whole run; later copies remove
// themselves.
//
// It decides nothing about when ads show: the curtain applies the interstitial rule, and the
// windows that offer a reward show the video and grant the reward themselves.
//
//     AdsManager* ads = AdsManager::instance();
//     ads->OnRewardedVideoFinishedDelegate.Add([this] { GrantLife(); }, this);
//     ads->OnRewardedVideoClosedDelegate.Add([this] { Close(); }, this);
//     ads->ShowRewardedVideo("ExtraLife_Map");
//     ads->ResetInterstitialTimer();
class AdsManager : public engine::Behaviour,
                   public services::ads::RewardedVideoListener,
                   public services::ads::InterstitialListener {
public:
    // A rewarded video that has not reported closed after this much real time is taken as
    // closed (without its reward), so that the window waiting for it is not held for ever.
    static constexpr double kRewardedVideoCloseTimeLimitSeconds = 120.0;
    // The service's flags for interstitials (3) and rewarded videos (128).
    static constexpr int32_t kAdTypes = 131;

    // The one manager, or null when none has been made (or it is gone).
    static AdsManager* instance();
    // A scene object "AdsManager"; `debug` writes the callback lines to the log.
    static engine::GameObject* CreateObject(engine::Engine& engine, bool debug = false);

    ~AdsManager() override;

    // `timestamp` = now, `firstShow` = false.
    void ResetInterstitialTimer();
    // At least Constans::interstitialFirstTime (180 s) since start-up while `firstShow`, else
    // Constans::interstitialInterval (600 s) since the last reset, fractions included.
    bool ItsTimeToShowInterstitial();
    bool IsInterstitialLoaded();
    // Keeps the predicted eCPM in `interstitialECPM` and shows; false when it did not show.
    bool ShowInterstitial(const std::string& placement);
    bool IsRewardedVideoLoaded();
    // Keeps the predicted eCPM in `rewardedVideoECPM` and shows. A video that does not show,
    // fails, or never reports closed still ends in the closed event (never finished).
    void ShowRewardedVideo(const std::string& placement);

    // --- Fields ----------------------------------------------------------------------------
    engine::DateTime timestamp;  // start of the current interstitial interval (local)
    bool debug = false;          // writes the callback lines to the log
    bool firstShow = true;       // until the interstitial timer is first reset
    // Set by the service's callbacks on any thread, turned into events on the main thread.
    std::atomic<bool> isRewardedVideoFinished{false};
    std::atomic<bool> isRewardedVideoClosed{false};
    std::atomic<bool> isInterstitialClosed{false};
    double interstitialECPM = 0.0;
    double rewardedVideoECPM = 0.0;
    engine::Event<> OnRewardedVideoFinishedDelegate;
    engine::Event<> OnRewardedVideoClosedDelegate;
    engine::Event<> OnInterstitialClosedDelegate;

    // --- The service's callbacks (any thread) ------------------------------------------
    void onRewardedVideoLoaded(bool isPrecache) override;
    void onRewardedVideoFailedToLoad() override;
    void onRewardedVideoShowFailed() override;
    void onRewardedVideoShown() override;
    void onRewardedVideoFinished(double amount, const std::string& name) override;
    void onRewardedVideoClosed(bool finished) override;
    void onRewardedVideoExpired() override;
    void onRewardedVideoClicked() override;
    void onInterstitialLoaded(bool isPrecache) override;
    void onInterstitialFailedToLoad() override;
    void onInterstitialShowFailed() override;
    void onInterstitialShown() override;
    void onInterstitialClosed() override;
    void onInterstitialClicked() override;
    void onInterstitialExpired() override;

protected:
    void Created() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void DebugLog(const char* line) const;
    void StopListening();
    void CloseRewardedVideoThatIsStuck();

    bool listening_ = false;
    // A rewarded video was asked for and has not been closed yet (main thread).
    bool rewardedVideoOpen_ = false;
    double rewardedVideoShownAt_ = 0.0;  // real seconds
};
