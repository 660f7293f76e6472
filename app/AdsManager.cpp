#include "app/AdsManager.h"

#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "services/ServiceHub.h"

namespace {

using services::ServiceHub;
using services::ads::AdKind;

}  // namespace

AdsManager* AdsManager::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<AdsManager>() : nullptr;
}

engine::GameObject* AdsManager::CreateObject(engine::Engine& engine, bool debug) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("AdsManager");
    object->AddComponent<AdsManager>()->debug = debug;
    return object;
}

AdsManager::~AdsManager() {
    StopListening();
}

void AdsManager::Created() {
    if (!engine().KeepSingleInstance(this)) {
        return;
    }
    // The first interstitial comes at the earliest interstitialFirstTime after start-up.
    timestamp = engine().wallClock().Now();
    // The phone build turns off the service's location and storage permission checks here;
    // the desktop has none to turn off.
    services::ads::AdService& ads = ServiceHub::Ads();
    ads.Initialize(std::string(Constans::adMediationAppKey), kAdTypes);
    ads.SetRewardedVideoCallbacks(this);
    ads.SetInterstitialCallbacks(this);
    listening_ = true;
}

void AdsManager::OnDestroy() {
    StopListening();
}

void AdsManager::StopListening() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    // Once these return no callback runs on another thread any more, so the manager may go.
    services::ads::AdService& ads = ServiceHub::Ads();
    ads.SetRewardedVideoCallbacks(nullptr);
    ads.SetInterstitialCallbacks(nullptr);
}

// The hand-off, in its fixed order: a reward is always granted before its window learns that
// the video closed, and any number of callbacks of one kind between two frames is one event.
void AdsManager::Update() {
    CloseRewardedVideoThatIsStuck();
    if (isRewardedVideoFinished.exchange(false) && OnRewardedVideoFinishedDelegate.HasHandlers()) {
        OnRewardedVideoFinishedDelegate.Invoke();
    }
    if (isRewardedVideoClosed.exchange(false)) {
        rewardedVideoOpen_ = false;
        if (OnRewardedVideoClosedDelegate.HasHandlers()) {
            OnRewardedVideoClosedDelegate.Invoke();
        }
    }
    if (isInterstitialClosed.exchange(false) && OnInterstitialClosedDelegate.HasHandlers()) {
        OnInterstitialClosedDelegate.Invoke();
    }
}

// A video the service never reports closed would keep its window waiting for good (and the
// player with it): past the time limit it counts as closed.
void AdsManager::CloseRewardedVideoThatIsStuck() {
    if (rewardedVideoOpen_ && engine().time().realtimeSinceStartup() - rewardedVideoShownAt_ >=
                                  kRewardedVideoCloseTimeLimitSeconds) {
        DebugLog("RewardedVideo not closed in time");
        isRewardedVideoClosed = true;
    }
}

// Back from the background with no ad on screen: a video that has not reported closed by
// now never will.
void AdsManager::OnApplicationPause(bool paused) {
    if (!paused && rewardedVideoOpen_ && !ServiceHub::Ads().IsShowing()) {
        isRewardedVideoClosed = true;
    }
}

void AdsManager::ResetInterstitialTimer() {
    timestamp = engine().wallClock().Now();
    firstShow = false;
}

bool AdsManager::ItsTimeToShowInterstitial() {
    const double elapsed = (engine().wallClock().Now() - timestamp).TotalSeconds();
    return elapsed >=
           (firstShow ? Constans::interstitialFirstTime : Constans::interstitialInterval);
}

bool AdsManager::IsInterstitialLoaded() {
    return ServiceHub::Ads().IsLoaded(AdKind::Interstitial);
}

bool AdsManager::ShowInterstitial(const std::string& placement) {
    services::ads::AdService& ads = ServiceHub::Ads();
    interstitialECPM = ads.PredictedEcpm(AdKind::Interstitial);
    return ads.Show(AdKind::Interstitial, placement);
}

bool AdsManager::IsRewardedVideoLoaded() {
    return ServiceHub::Ads().IsLoaded(AdKind::RewardedVideo);
}

void AdsManager::ShowRewardedVideo(const std::string& placement) {
    services::ads::AdService& ads = ServiceHub::Ads();
    rewardedVideoECPM = ads.PredictedEcpm(AdKind::RewardedVideo);
    rewardedVideoOpen_ = true;
    rewardedVideoShownAt_ = engine().time().realtimeSinceStartup();
    // A video that will not show is over before it began: its window hears closed next frame.
    if (!ads.Show(AdKind::RewardedVideo, placement)) {
        isRewardedVideoClosed = true;
    }
}

void AdsManager::DebugLog(const char* line) const {
    if (debug) {
        engine::Log::Info(line);
    }
}

// --- Callbacks: only flags are set here, whatever the thread -------------------------------

void AdsManager::onRewardedVideoLoaded(bool /*isPrecache*/) {
    DebugLog("RewardedVideo loaded");
}

void AdsManager::onRewardedVideoFailedToLoad() {
    DebugLog("RewardedVideo failed");
}

// A video that failed to show will not close either: it ends as a closed one.
void AdsManager::onRewardedVideoShowFailed() {
    DebugLog("RewardedVideo failed");
    isRewardedVideoClosed = true;
}

void AdsManager::onRewardedVideoShown() {
    DebugLog("RewardedVideo shown");
}

void AdsManager::onRewardedVideoFinished(double /*amount*/, const std::string& /*name*/) {
    DebugLog("RewardedVideo finished");
    isRewardedVideoFinished = true;
}

void AdsManager::onRewardedVideoClosed(bool /*finished*/) {
    DebugLog("RewardedVideo closed");
    isRewardedVideoClosed = true;
}

void AdsManager::onRewardedVideoExpired() {
    DebugLog("Video expired");
}

void AdsManager::onRewardedVideoClicked() {
    DebugLog("Video clicked");
}

void AdsManager::onInterstitialLoaded(bool /*isPrecache*/) {
    DebugLog("Interstitial loaded");
}

void AdsManager::onInterstitialFailedToLoad() {
    DebugLog("Interstitial failed");
}

void AdsManager::onInterstitialShowFailed() {
    DebugLog("Intesstitial failed");
}

void AdsManager::onInterstitialShown() {
    DebugLog("Interstitial opened");
}

void AdsManager::onInterstitialClosed() {
    DebugLog("Interstitial closed");
    isInterstitialClosed = true;
}

void AdsManager::onInterstitialClicked() {
    DebugLog("Interstitial clicked");
}

void AdsManager::onInterstitialExpired() {
    DebugLog("Interstitial expired");
}
