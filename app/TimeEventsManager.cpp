/*
 * Compares the wall clock with stamps kept in the profiles and moves lives, the daily reward and
 * the play-time reports on from there. Each step changes its profile in place and saves only when
 * something changed, so a frame with nothing due writes nothing. Lives and reward live in the
 * player's profile; the report flags live in the analytics profile, which has its own save.
 */
#include "app/TimeEventsManager.h"

#include <algorithm>

#include "app/AnalyticsManager.h"
#include "app/AnalyticsProfileManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

engine::DateTime Now() {
    return engine::Engine::Get().wallClock().Now();
}

}  // namespace

int64_t TimeEventsManager::WholeSeconds(engine::TimeSpan span) {
    return span.Ticks() / engine::TimeSpan::kTicksPerSecond;
}

void TimeEventsManager::Update() {
    UpdateLives();
    UpdateDaylyRewards();
    UpdateAnalyticsEvents();
}

// Lives are not synchronised with the cloud, so nothing goes to the sync queue.
void TimeEventsManager::UpdateLives() {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    const engine::DateTime now = Now();
    // A stamp in the future would make the elapsed time negative, and no life would come until the
    // clock caught up.
    if (now < profile.loseLiveTimestamp) {
        profile.loseLiveTimestamp = now;
        profiles.Save();
    }
    // The stamp is not moved on while lives are full, so code that takes a life from a full set
    // has to stamp it, or the time spent full counts toward a refill.
    if (profile.lives >= kMaxLives) {
        return;
    }
    const int64_t period = Constans::secondsForNextLife;
    const int64_t elapsed = WholeSeconds(now - profile.loseLiveTimestamp);
    if (elapsed < period) {
        return;
    }
    // In 64 bits: a stamp left at the minimum date is thousands of years of lives.
    const int64_t lives = std::min<int64_t>(int64_t{profile.lives} + elapsed / period, kMaxLives);
    profile.lives = static_cast<int32_t>(lives);
    // Were the period 600 seconds, 1500 elapsed would give 2 lives and a stamp 300 seconds back,
    // leaving 300 to wait for the next.
    profile.loseLiveTimestamp =
        now - engine::TimeSpan((elapsed % period) * engine::TimeSpan::kTicksPerSecond);
    profiles.Save();
}

void TimeEventsManager::UpdateDaylyRewards() {
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // Testing the flag first keeps a reward already on offer from being saved again every frame.
    if (!profile.daylyRewardAvailable && profile.levelStats[kDaylyRewardLevel].passed &&
        Now() > profile.daylyRewardTimestamp) {
        profile.daylyRewardAvailable = true;
        profiles.Save();
    }
}

void TimeEventsManager::UpdateAnalyticsEvents() {
    AnalyticsProfileManager& analytics = AnalyticsProfileManager::instance();
    AnalyticsProfile& flags = analytics.profile;
    if (flags.first5MinutesReported && flags.first10MinutesReported &&
        flags.first15MinutesReported) {
        return;
    }
    const PersistenceObject* app = PersistenceObject::instance();
    // No flag is set here, so a milestone passed meanwhile can still be reported on a later frame.
    if (app == nullptr || !app->ReadyToGo() || app->applicationPaused) {
        return;
    }
    const Profile& profile = ProfileManager::instance().profile;
    // Also where a profile lands whose first run was never stamped.
    if (WholeSeconds(Now() - profile.firstRunEverTimestamp) > kSecondsPerDay) {
        // Setting all three without logging ends the reports for good; later frames leave at the
        // first test.
        flags.first5MinutesReported = true;
        flags.first10MinutesReported = true;
        flags.first15MinutesReported = true;
        analytics.Save();
        return;
    }
    // The two times are added, so they must not overlap, or play would count twice.
    const int64_t played = WholeSeconds(profile.realPlayTime + app->ForegroundTime());
    // The tests are independent and strict: exactly 300 seconds reports nothing yet, while 700
    // with no flag set reports both 5 and 10 minutes in one frame. Each flag is saved right after
    // its report, so a restart does not repeat it.
    if (!flags.first5MinutesReported && played > 300) {
        AnalyticsManager::Log5MinutesPlaying();
        flags.first5MinutesReported = true;
        analytics.Save();
    }
    if (!flags.first10MinutesReported && played > 600) {
        AnalyticsManager::Log10MinutesPlaying();
        flags.first10MinutesReported = true;
        analytics.Save();
    }
    if (!flags.first15MinutesReported && played > 900) {
        AnalyticsManager::Log15MinutesPlaying();
        flags.first15MinutesReported = true;
        analytics.Save();
    }
}
