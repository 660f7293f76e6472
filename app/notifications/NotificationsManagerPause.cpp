#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/MissionsTexts.h"
#include "app/ProfileManager.h"
#include "app/TextReplace.h"
#include "app/TimeEventsManager.h"
#include "app/notifications/LocalNotificationsIds.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "app/notifications/LocalNotificationsTexts.h"
#include "app/notifications/NotificationsManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "meta/MissionsManager.h"

namespace {

using Texts = LocalNotificationsTexts;

constexpr std::string_view kLogPrefix = "NotificationsManager: ";
// The daily reward's notices come at 09:00 of its day, four days on and a week on.
constexpr int kDaylyRewardHour = 9;
constexpr std::array<int, 3> kDaylyRewardDays{0, 4, 7};
// A mission's notices, this many hours before it ends.
constexpr std::array<int, 3> kMissionHoursLeft{12, 6, 3};

engine::DateTime Now() {
    return engine::Engine::Get().wallClock().Now();
}

// The delay the service is given, when it fits one. Counted in 64 bits: a stamp years away
// (the sync accepts any up to the year 9999) would wrap round into a delay that fires at once.
std::optional<int32_t> AsDelay(int64_t seconds) {
    if (seconds < std::numeric_limits<int32_t>::min() ||
        seconds > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(seconds);
}

void Schedule(LocalNotificationsIds& ids, std::string_view title, std::string_view text,
              std::string_view channel, int32_t delay) {
    ids.Add(NotificationsManager::SetLocalNotificationPlatform(
        std::string(title), std::string(text), std::string(channel), delay));
}

// The moment the fifth life is back, when the player would see it by day.
void ScheduleLives(LocalNotificationsIds& ids) {
    const Profile& profile = ProfileManager::instance().profile;
    if (profile.lives < 0 || profile.lives >= TimeEventsManager::kMaxLives) {
        return;
    }
    const int64_t elapsed = TimeEventsManager::WholeSeconds(Now() - profile.loseLiveTimestamp);
    const int64_t untilFull =
        int64_t{TimeEventsManager::kMaxLives - profile.lives} * Constans::secondsForNextLife -
        elapsed;
    const std::optional<int32_t> delay = AsDelay(untilFull);
    if (!delay || *delay < 1 || !NotificationsManager::CheckTime(*delay)) {
        return;
    }
    Schedule(ids, Texts::livesTitle, Texts::livesDescryption, Texts::livesChannel, *delay);
}

// The next daily reward, once it can be had, and again for a player who stays away. A notice
// whose time is already behind us is left out: it would only fire at once.
void ScheduleDaylyRewards(LocalNotificationsIds& ids) {
    const Profile& profile = ProfileManager::instance().profile;
    const engine::DateTime now = Now();
    if (profile.daylyRewardAvailable ||
        !profile.levelStats[TimeEventsManager::kDaylyRewardLevel].passed ||
        profile.daylyRewardTimestamp < now) {
        return;
    }
    const size_t index =
        static_cast<size_t>(engine::Engine::Get().random().Range(0, Texts::daylyRewardTextsCount));
    const std::array<std::array<std::string_view, 2>, 3> notices{{
        {Texts::daylyRewardTitles[index], Texts::daylyRewardDescryptions[index]},
        {Texts::daylyRewardD4Title, Texts::daylyRewardD4Descryption},
        {Texts::daylyRewardD7Title, Texts::daylyRewardD7Descryption},
    }};
    const engine::DateTime day = profile.daylyRewardTimestamp.Date();
    for (size_t i = 0; i < notices.size(); ++i) {
        const engine::DateTime at =
            day + engine::TimeSpan(kDaylyRewardDays[i], kDaylyRewardHour, 0, 0);
        const std::optional<int32_t> delay = AsDelay(TimeEventsManager::WholeSeconds(at - now));
        if (!delay || *delay < 1) {
            continue;
        }
        Schedule(ids, notices[i][0], notices[i][1], Texts::daylyRewardsChannel, *delay);
    }
}

// The running mission's last hours, each notice only by day.
void ScheduleMission(LocalNotificationsIds& ids) {
    if (!MissionsManager::IsMissionActive()) {
        return;
    }
    const engine::DateTime now = Now();
    const engine::DateTime end = MissionsManager::MissionEndTimestamp();
    const std::string shortTitle = MissionsTexts::TitleNoSpaceing(MissionsManager::MissionType());
    for (const int hours : kMissionHoursLeft) {
        const engine::DateTime at = end - engine::TimeSpan(0, hours, 0, 0);
        if (at <= now) {
            continue;
        }
        const std::optional<int32_t> delay = AsDelay(TimeEventsManager::WholeSeconds(at - now));
        if (!delay || !NotificationsManager::CheckTime(*delay)) {
            continue;
        }
        std::string text(Texts::missionDescryption);
        ReplaceAll(text, "$MISSION_TITLE", shortTitle);
        ReplaceAll(text, "$HOURS", std::to_string(hours));
        Schedule(ids, Texts::missionTitle, text, Texts::missionsChannel, *delay);
    }
}

// Replaced whole: a shorter record written over a longer one must not leave its tail behind.
void WriteIds(const LocalNotificationsIds& ids) {
    auto bytes = LocalNotificationsIdsFile::Write(ids);
    if (!bytes) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "cannot put the scheduled notifications into their file form: " +
                           bytes.error().message);
        return;
    }
    const engine::Status written = engine::DataFolder::Default().WriteAtomic(
        LocalNotificationsIdsFile::kFileName, bytes.value());
    if (!written) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "cannot record the scheduled notifications, so the next start "
                           "cannot cancel them: " +
                           written.error());
    }
}

}  // namespace

void NotificationsManager::SetLocalNotificationsOnApplicationPause() {
    LocalNotificationsIds ids;
    ScheduleLives(ids);
    ScheduleDaylyRewards(ids);
    ScheduleMission(ids);
    WriteIds(ids);
}
