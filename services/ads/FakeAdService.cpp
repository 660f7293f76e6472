/*
 * Answers the ad service's calls from scripted values and records them. Deliveries from a show or
 * from the test run through Deliver and Notify to the listeners, and `mutex_` is never held while
 * a listener runs, so a listener may call back into the fake.
 */
#include "services/ads/FakeAdService.h"

#include <thread>
#include <utility>

namespace services::ads {

namespace {

// The four callbacks that end a show. RewardedVideoFinished isn't one: the ad stays up until its
// closed callback.
bool TakesTheAdDown(AdCallback callback) {
    return callback == AdCallback::RewardedVideoClosed ||
           callback == AdCallback::RewardedVideoShowFailed ||
           callback == AdCallback::InterstitialClosed ||
           callback == AdCallback::InterstitialShowFailed;
}

}  // namespace

void FakeAdService::SetLoaded(AdKind kind, bool loaded) {
    std::lock_guard lock(mutex_);
    loaded_[kind] = loaded;
}

void FakeAdService::SetShowAccepted(AdKind kind, bool accepted) {
    std::lock_guard lock(mutex_);
    // Stored the other way round, so a kind never scripted, which the map reads as false, counts
    // as accepted.
    refused_[kind] = !accepted;
}

void FakeAdService::SetPredictedEcpm(AdKind kind, double ecpm) {
    std::lock_guard lock(mutex_);
    ecpm_[kind] = ecpm;
}

void FakeAdService::SetOnShow(AdKind kind, std::vector<AdCallback> callbacks) {
    std::lock_guard lock(mutex_);
    onShow_[kind] = std::move(callbacks);
}

void FakeAdService::SetShowing(bool showing) {
    std::lock_guard lock(mutex_);
    showing_ = showing;
}

void FakeAdService::Notify(AdCallback callback, bool flag) {
    if (TakesTheAdDown(callback)) {
        // Cleared before the listener hears of it: asking IsShowing inside the closed callback
        // gives false, and a new Show made there isn't undone afterwards.
        SetShowing(false);
    }
    // The amount and name go along every time; AdListeners passes them on only for
    // RewardedVideoFinished.
    listeners_.Notify(callback, flag, 1.0, "reward");
}

void FakeAdService::Deliver(AdCallback callback) {
    const bool isLoaded =
        callback == AdCallback::RewardedVideoLoaded || callback == AdCallback::InterstitialLoaded;
    // False for the two loaded callbacks (isPrecache), true for the rest, of which only
    // RewardedVideoClosed reads it (finished).
    Notify(callback, !isLoaded);
}

void FakeAdService::Deliver(const std::vector<AdCallback>& callbacks) {
    for (const AdCallback callback : callbacks) {
        Deliver(callback);
    }
}

void FakeAdService::DeliverFromThread(const std::vector<AdCallback>& callbacks) {
    // Must not be called from inside a listener's callback: the new thread would wait for the
    // listeners' lock while this one waits in join.
    std::thread([this, callbacks] { Deliver(callbacks); }).join();
}

void FakeAdService::DeliverRewardedVideoClosed(bool finished) {
    Notify(AdCallback::RewardedVideoClosed, finished);
}

std::vector<FakeAdService::StartCall> FakeAdService::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

std::vector<FakeAdService::ShowCall> FakeAdService::shows() const {
    std::lock_guard lock(mutex_);
    return shows_;
}

std::vector<std::string> FakeAdService::placementsShown(AdKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> placements;
    for (const ShowCall& show : shows_) {
        if (show.kind == kind) {
            placements.push_back(show.placement);
        }
    }
    return placements;
}

bool FakeAdService::hasRewardedVideoListener() const {
    std::lock_guard lock(mutex_);
    return rewardedVideoListener_;
}

bool FakeAdService::hasInterstitialListener() const {
    std::lock_guard lock(mutex_);
    return interstitialListener_;
}

void FakeAdService::Initialize(const std::string& appKey, int32_t adTypes) {
    std::lock_guard lock(mutex_);
    starts_.push_back({appKey, adTypes});
}

bool FakeAdService::IsLoaded(AdKind kind) {
    std::lock_guard lock(mutex_);
    // Reading a kind for the first time inserts false, so even this lookup changes the map and
    // needs the lock.
    return loaded_[kind];
}

bool FakeAdService::Show(AdKind kind, const std::string& placement) {
    std::vector<AdCallback> delivered;
    {
        std::lock_guard lock(mutex_);
        const bool accepted = !refused_[kind];
        // Recorded before the refusal returns, so refused shows are listed too.
        shows_.push_back({kind, placement, accepted});
        if (!accepted) {
            return false;
        }
        showing_ = true;
        // Copied so that delivery can run unlocked. With {RewardedVideoFinished,
        // RewardedVideoClosed} scripted, Show returns true with the ad already down again.
        delivered = onShow_[kind];
    }
    Deliver(delivered);
    return true;
}

double FakeAdService::PredictedEcpm(AdKind kind) {
    std::lock_guard lock(mutex_);
    return ecpm_[kind];
}

bool FakeAdService::IsShowing() {
    std::lock_guard lock(mutex_);
    return showing_;
}

void FakeAdService::SetRewardedVideoCallbacks(RewardedVideoListener* listener) {
    // Done before taking `mutex_`: this may wait for a running callback, which may itself need
    // `mutex_` to finish.
    listeners_.SetRewardedVideo(listener);
    std::lock_guard lock(mutex_);
    rewardedVideoListener_ = listener != nullptr;
}

void FakeAdService::SetInterstitialCallbacks(InterstitialListener* listener) {
    listeners_.SetInterstitial(listener);
    std::lock_guard lock(mutex_);
    interstitialListener_ = listener != nullptr;
}

}  // namespace services::ads
