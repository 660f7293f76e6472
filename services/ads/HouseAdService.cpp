/*
 * Runs at most one house ad at a time: showing_ holds the kind that is up and shownAt_ the clock
 * reading when it went up, both under mutex_. Initialize marks kinds as started, Show claims the
 * slot and gives the presenter this object as its controls, and ClosePressed frees the slot and
 * tells the listeners. No timer runs; the time left is worked out from the clock whenever it is
 * asked for. The presenter is called with mutex_ released, because it may call back in and the
 * mutex is not recursive.
 */
#include "services/ads/HouseAdService.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace services::ads {

namespace {

// What a watched house video is worth to the mediation layer; the game grants its own reward.
constexpr double kRewardAmount = 1.0;
constexpr const char* kRewardName = "reward";

}  // namespace

// An empty realSeconds falls back to EngineRealSeconds, so clock_ can be called without a check.
HouseAdService::HouseAdService(std::unique_ptr<HouseAdPresenter> presenter,
                               HouseAdSettings settings, Clock realSeconds)
    : presenter_(std::move(presenter)),
      settings_(settings),
      clock_(realSeconds ? std::move(realSeconds) : Clock(EngineRealSeconds)) {}

// The steady clock's epoch is unspecified, so a reading means something only as a difference from
// another, which is how SecondsLeftLocked uses it.
double HouseAdService::EngineRealSeconds() {
    if (engine::Engine* running = engine::Engine::TryGet()) {
        return running->time().realtimeSinceStartup();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void HouseAdService::Initialize(const std::string& /*appKey*/, int32_t adTypes) {
    // Our own ad needs no key, and has nothing to load.
    std::lock_guard lock(mutex_);
    // Adds to the kinds started earlier and masks off bits of ad types the house ad does not
    // serve.
    startedTypes_ |= adTypes & (kInterstitialAdType | kRewardedVideoAdType);
}

bool HouseAdService::IsLoaded(AdKind kind) {
    std::lock_guard lock(mutex_);
    return (startedTypes_ & AdTypeOf(kind)) != 0;
}

bool HouseAdService::Show(AdKind kind, const std::string& placement) {
    {
        std::lock_guard lock(mutex_);
        // Checked and claimed under one lock, so two calls at once cannot both put up an ad. A
        // refusal changes no state and notifies no listener.
        if ((startedTypes_ & AdTypeOf(kind)) == 0 || showing_ || !presenter_) {
            return false;
        }
        showing_ = kind;
        shownAt_ = clock_();
    }
    engine::Log::Info("house ad: " + std::string(AdKindName(kind)) + " for \"" + placement + "\"");
    // Outside the lock: the panel reads the countdown as it goes up.
    presenter_->Show(kind, settings_.CountdownSeconds(kind), *this);
    listeners_.Notify(kind == AdKind::Interstitial ? AdCallback::InterstitialShown
                                                   : AdCallback::RewardedVideoShown);
    return true;
}

double HouseAdService::PredictedEcpm(AdKind kind) {
    return settings_.Ecpm(kind);
}

bool HouseAdService::IsShowing() {
    std::lock_guard lock(mutex_);
    return showing_.has_value();
}

void HouseAdService::SetRewardedVideoCallbacks(RewardedVideoListener* listener) {
    listeners_.SetRewardedVideo(listener);
}

void HouseAdService::SetInterstitialCallbacks(InterstitialListener* listener) {
    listeners_.SetInterstitial(listener);
}

// The caller holds mutex_ and has checked showing_, since reading an empty optional is undefined.
// A 5 s ad shown at 100.0 has 2.5 left at 102.5; past 105.0 the result is negative.
double HouseAdService::SecondsLeftLocked() const {
    return settings_.CountdownSeconds(*showing_) - (clock_() - shownAt_);
}

std::string HouseAdService::CountdownText() const {
    std::lock_guard lock(mutex_);
    if (!showing_) {
        return {};
    }
    const double left = SecondsLeftLocked();
    // Rounded up, so 2.5 left reads "3" and the last fraction of a second still reads "1".
    return left > 0.0 ? std::to_string(static_cast<int>(std::ceil(left))) : std::string();
}

bool HouseAdService::CloseAvailable() const {
    std::lock_guard lock(mutex_);
    return showing_ && SecondsLeftLocked() <= 0.0;
}

void HouseAdService::ClosePressed() {
    AdKind kind;
    {
        std::lock_guard lock(mutex_);
        // The test and the reset share one lock, so a second press finds showing_ empty and the
        // close is reported once.
        if (!showing_ || SecondsLeftLocked() > 0.0) {
            return;
        }
        kind = *showing_;
        showing_.reset();
    }
    presenter_->Hide();
    if (kind == AdKind::Interstitial) {
        listeners_.Notify(AdCallback::InterstitialClosed);
        return;
    }
    // Watched to the end: the reward first, then the close, as a mediation service reports.
    listeners_.Notify(AdCallback::RewardedVideoFinished, false, kRewardAmount, kRewardName);
    listeners_.Notify(AdCallback::RewardedVideoClosed, true);
}

}  // namespace services::ads
