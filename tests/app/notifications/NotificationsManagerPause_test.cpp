/*
 * Checks what the game schedules as local notifications when it is paused, using a fake
 * notification service and a clock the tests set. A test calls At to place the clock and clear the
 * profile, writes the profile fields it cares about, then calls Pause, which runs the real
 * scheduling code and copies what the fake recorded into Notice values. At has to come before the
 * profile is edited, because it wipes the profile. The last test also reads back the file in which
 * the pause records the ids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "app/notifications/LocalNotificationsTexts.h"
#include "app/notifications/NotificationsManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "services/notifications/FakeLocalNotifications.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using services::notifications::FakeLocalNotifications;
using Texts = LocalNotificationsTexts;

// The year is fixed at 2024 and the kind is local, since the day and night limits under test are
// read from the local hour.
DateTime Local(int month, int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2024, month, day, hour, minute, second, engine::DateTimeKind::Local);
}

const DateTime kNoon = Local(6, 1, 12);
constexpr int32_t kSprinter = 1;

// What one notification came out as: when, on which channel, saying what.
struct Notice {
    DateTime fireTime;
    std::string channel;
    std::string title;
    std::string text;

    // Compares all four fields, so one EXPECT_EQ on a vector checks count, order, time, channel
    // and wording together.
    bool operator==(const Notice&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an expectation fails, so it must stay in
// the same namespace as Notice.
void PrintTo(const Notice& n, std::ostream* os) {
    *os << n.fireTime.ToString() << " " << n.channel << " \"" << n.title << "\" \"" << n.text
        << "\"";
}

class NotificationsPauseTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the runner is there for At to use.
    NotificationsPauseTest() { At(kNoon); }

    // The clock stands at `now`, with a profile that has nothing to tell: five lives, no
    // daily reward opened, no mission.
    void At(DateTime now) {
        runner.SetWallClock(now);
        ProfileManager::instance().ClearProfile();
    }
    static Profile& profile() { return ProfileManager::instance().profile; }

    // What one pause schedules, in order.
    std::vector<Notice> Pause() {
        // The fake's list is emptied first, so that the result holds this pause alone even when a
        // table pauses many times in one test.
        notifications().scheduled.clear();
        NotificationsManager::SetLocalNotificationsOnApplicationPause();
        std::vector<Notice> notices;
        for (const FakeLocalNotifications::Scheduled& s : notifications().scheduled) {
            notices.push_back({s.notification.fireTime, s.notification.channelId,
                               s.notification.title, s.notification.text});
        }
        return notices;
    }
    // The ids "/notifications.dat" holds, or nothing when it cannot be read.
    static std::optional<std::vector<int32_t>> RecordedIds() {
        // A missing file and an unreadable one both give nullopt. A readable file with no ids
        // gives an empty vector, and the last test depends on that difference.
        const auto bytes = engine::DataFolder::Default().Read(LocalNotificationsIdsFile::kFileName);
        if (!bytes) {
            return std::nullopt;
        }
        const auto ids = LocalNotificationsIdsFile::Read(*bytes);
        if (!ids) {
            return std::nullopt;
        }
        return ids.value().Get();
    }

    FakeLocalNotifications& notifications() { return *fakes.localNotifications; }

    // Members are destroyed in reverse order, so the fakes declared first outlive the data folder
    // and the engine that use them.
    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
};

Notice Lives(DateTime at) {
    return {at, "lives", "Lives restored! \u2764\uFE0F",
            "All lives have been restored! Time to play!"};
}

// The fifth life back, told only by day: 09:00 to 21:59 on the fire time's own clock.
TEST_F(NotificationsPauseTest, LivesAreToldWhenTheFifthIsBackByDay) {
    struct Case {
        const char* what;
        DateTime now;
        int32_t lives;
        DateTime lost;
        // No value means that the pause must schedule nothing at all.
        std::optional<DateTime> fires;
    };
    // A life takes 900 s and the delay is 900 s for each missing life less the whole seconds since
    // the loss. Four lives lost 300 s ago leave 600 s, so 12:10; no lives lost just now need 4500
    // s, so 13:15. With 299.7 s gone only 299 count, leaving 601 s and 12:10:01. A delay of zero
    // or less means the lives are full and there is nothing to tell.
    const Case cases[] = {
        {"five lives", kNoon, 5, kNoon - TimeSpan(0, 0, 0, 300), std::nullopt},
        {"four, lost 300 s ago", kNoon, 4, kNoon - TimeSpan(0, 0, 0, 300), Local(6, 1, 12, 10)},
        {"none, lost just now", kNoon, 0, kNoon, Local(6, 1, 13, 15)},
        {"lost 299.7 s ago: 299 whole seconds", kNoon, 4,
         kNoon - TimeSpan(299'700 * TimeSpan::kTicksPerMillisecond), Local(6, 1, 12, 10, 1)},
        {"full by now", kNoon, 4, kNoon - TimeSpan(0, 0, 0, 900), std::nullopt},
        {"fires at 22:30", Local(6, 1, 22, 20), 4, Local(6, 1, 22, 15), std::nullopt},
        {"fires at 07:10", Local(6, 1, 7, 0), 4, Local(6, 1, 6, 55), std::nullopt},
        {"fires at 21:59:59", Local(6, 1, 21, 44, 59), 4, Local(6, 1, 21, 44, 59),
         Local(6, 1, 21, 59, 59)},
        {"fires at 22:00", Local(6, 1, 21, 45), 4, Local(6, 1, 21, 45), std::nullopt},
        {"fires at 08:59:59", Local(6, 1, 8, 44, 59), 4, Local(6, 1, 8, 44, 59), std::nullopt},
        {"fires at 09:00", Local(6, 1, 8, 45), 4, Local(6, 1, 8, 45), Local(6, 1, 9, 0)},
        {"a stamp of the year 1", kNoon, 2, DateTime::MinValue(), std::nullopt},
        // 64 bits: in 32 the delay would wrap round to some hour of the day.
        {"a stamp of the year 9999", kNoon, 2, DateTime(9999, 1, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a cleared profile, so no reward or mission can add a notice of its
        // own.
        At(c.now);
        profile().lives = c.lives;
        profile().loseLiveTimestamp = c.lost;
        const std::vector<Notice> notices = Pause();
        if (c.fires) {
            // Exactly one notice is expected, however many lives are missing.
            EXPECT_EQ(notices, std::vector<Notice>{Lives(*c.fires)});
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

// Every notification carries the two icons the game ships.
TEST_F(NotificationsPauseTest, ANotificationCarriesTheGamesIcons) {
    profile().lives = 4;
    Pause();
    // An assertion that stops the test, because indexing an empty list below would be undefined.
    ASSERT_EQ(notifications().scheduled.size(), 1u);
    EXPECT_EQ(notifications().scheduled[0].notification.smallIcon, "notification_small");
    EXPECT_EQ(notifications().scheduled[0].notification.largeIcon, "notification_large");
}

// The daily reward: 09:00 of its day, four days on and seven days on; a notice already behind
// us is left out. None while a reward waits already or before level 6 is passed.
TEST_F(NotificationsPauseTest, TheDailyRewardIsToldOnItsDayAndAgainForAPlayerWhoStaysAway) {
    struct Case {
        const char* what;
        DateTime now;
        DateTime reward;
        bool available;
        bool level6Passed;
        // The fire times in scheduling order; an empty list means no notice of any kind.
        std::vector<DateTime> fires;
    };
    // The hour of the reward does not matter, only its date: 17:30 on 2 June still gives 09:00 on
    // 2, 6 and 9 June. At 10:00 on 2 June a reward due at 15:00 loses just its first notice, while
    // one due at 09:59 is already there to collect and gets none of the three. Four days after 31
    // December 9999 would be in the year 10000, and that case expects nothing, not even the first
    // notice.
    const Case cases[] = {
        {"23:00 the evening before",
         Local(6, 1, 23),
         Local(6, 2, 0),
         false,
         true,
         {Local(6, 2, 9), Local(6, 6, 9), Local(6, 9, 9)}},
        {"the reward later in the day",
         Local(6, 1, 23),
         Local(6, 2, 17, 30),
         false,
         true,
         {Local(6, 2, 9), Local(6, 6, 9), Local(6, 9, 9)}},
        {"09:00 of its day already past",
         Local(6, 2, 10),
         Local(6, 2, 15),
         false,
         true,
         {Local(6, 6, 9), Local(6, 9, 9)}},
        {"a reward waits already", Local(6, 1, 23), Local(6, 2, 0), true, true, {}},
        {"level 6 not passed", Local(6, 1, 23), Local(6, 2, 0), false, false, {}},
        {"the reward is due already", Local(6, 2, 10), Local(6, 2, 9, 59), false, true, {}},
        {"a stamp of the year 9999", kNoon, DateTime(9999, 12, 31), false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.now);
        profile().daylyRewardTimestamp = c.reward;
        profile().daylyRewardAvailable = c.available;
        profile().levelStats[6].passed = c.level6Passed;
        const std::vector<Notice> notices = Pause();
        // Stops on a wrong count, so the loop below cannot read past the end of c.fires.
        ASSERT_EQ(notices.size(), c.fires.size());
        for (size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(notices[i].fireTime, c.fires[i]) << i;
            EXPECT_EQ(notices[i].channel, "dayly_rewards") << i;
        }
        // With all three present, entries 1 and 2 are the notices for four and seven days on,
        // whose wording is fixed. If the first were left out they would move down by one. The
        // first one's wording is drawn, and has its own test.
        if (notices.size() == 3) {
            EXPECT_EQ(notices[1].title, "Magic is in the air! \u2728");
            EXPECT_EQ(notices[1].text, "Launch the game and get a Daily Reward! \U0001F381");
            EXPECT_EQ(notices[2].title, "Match here, match there! \U0001F389");
            EXPECT_EQ(notices[2].text,
                      "Start the game, get a Daily Reward and start matching fun! \U0001F381");
        }
    }
}

// One draw picks the title and the text of the first notice together.
TEST_F(NotificationsPauseTest, TheDailyTitleAndTextAreOnePair) {
    At(Local(6, 1, 23));
    profile().daylyRewardTimestamp = Local(6, 2, 0);
    profile().levelStats[6].passed = true;
    // The draw may differ from pause to pause, and a title and text drawn apart could match once
    // by luck, so the pair is checked twelve times.
    for (int pause = 0; pause < 12; ++pause) {
        const std::vector<Notice> notices = Pause();
        ASSERT_EQ(notices.size(), 3u);
        size_t index = 0;
        while (index < Texts::daylyRewardTitles.size() &&
               Texts::daylyRewardTitles[index] != notices[0].title) {
            ++index;
        }
        // An index equal to the size means the title is not in the table; stopping here also keeps
        // the lookup below in range.
        ASSERT_LT(index, Texts::daylyRewardTitles.size()) << notices[0].title;
        EXPECT_EQ(notices[0].text, Texts::daylyRewardDescryptions[index]);
    }
}

// A mission's last 12, 6 and 3 hours, each told only by day and only while ahead of us.
TEST_F(NotificationsPauseTest, AMissionIsToldInItsLastHoursByDay) {
    struct Case {
        const char* what;
        DateTime now;
        // Counted from now to the mission's end; a negative span is a mission that has ended.
        TimeSpan left;
        bool success;
        std::vector<int> hours;
    };
    // Ending at 15:00, seen from 10:00, the marks are 03:00, 09:00 and 12:00, and only the last is
    // ahead. Ending at 21:00 they are 09:00, 15:00 and 18:00, all by day. Ending at 04:00 they are
    // 16:00, 22:00 and 01:00, so only the 12 hour one is told. A mark that falls exactly on now,
    // as with 3 h left, is not ahead and is dropped.
    const Case cases[] = {
        {"ends in 5 h", Local(6, 1, 10), TimeSpan(0, 5, 0, 0), false, {3}},
        {"ends in 20 h, from 01:00", Local(6, 1, 1), TimeSpan(0, 20, 0, 0), false, {12, 6, 3}},
        {"ends in 20 h, from 08:00", Local(6, 1, 8), TimeSpan(0, 20, 0, 0), false, {12}},
        {"ends in 20 h, from 00:00", Local(6, 1, 0), TimeSpan(0, 20, 0, 0), false, {6, 3}},
        {"ends in 3 h", Local(6, 1, 10), TimeSpan(0, 3, 0, 0), false, {}},
        {"completed", Local(6, 1, 1), TimeSpan(0, 20, 0, 0), true, {}},
        {"ended", Local(6, 1, 10), -TimeSpan(0, 1, 0, 0), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.now);
        profile().missionType = kSprinter;
        profile().missionId = 3;
        profile().missionEndTimestamp = c.now + c.left;
        profile().missionSuccess = c.success;
        std::vector<Notice> expected;
        for (const int h : c.hours) {
            expected.push_back(
                {c.now + c.left - TimeSpan(0, h, 0, 0), "missions", "Let\u2019s play now!",
                 "The mission Sprinter is about to end in " + std::to_string(h) + " hours."});
        }
        EXPECT_EQ(Pause(), expected);
    }
}

// Lives, daily reward and mission at one pause: every id the service gave goes into the file in
// that order, but a refused schedule (a negative id) has nothing to cancel and stays out.
TEST_F(NotificationsPauseTest, ThePauseRecordsTheIdsTheServiceGave) {
    // At 20:00 all three kinds have something to tell: the life is back at 20:15, the reward gives
    // three notices, and the mission ending at 18:00 gives two, its 12 hour mark being 06:00.
    At(Local(6, 1, 20));
    profile().lives = 4;
    profile().loseLiveTimestamp = Local(6, 1, 20);
    profile().daylyRewardTimestamp = Local(6, 2, 0);
    profile().levelStats[6].passed = true;
    profile().missionType = kSprinter;
    profile().missionId = 3;
    profile().missionEndTimestamp = Local(6, 2, 18);
    // The ids are handed out in scheduling order: 40 to the lives, -1, 42 and 43 to the daily
    // reward, -7 and 45 to the mission.
    notifications().QueueIds({40, -1, 42, 43, -7, 45});

    const std::vector<Notice> notices = Pause();
    // The fake lists refused schedules too, so six are seen here although four ids are recorded.
    ASSERT_EQ(notices.size(), 6u);
    EXPECT_EQ(notices[0].channel, "lives");
    EXPECT_EQ(notices[1].channel, "dayly_rewards");
    EXPECT_EQ(notices[4].channel, "missions");
    EXPECT_EQ(RecordedIds(), (std::vector<int32_t>{40, 42, 43, 45}));

    // A pause with nothing to tell still replaces the record whole.
    profile() = Profile();
    Pause();
    // An empty vector, not nullopt: the file must still exist and be readable.
    EXPECT_EQ(RecordedIds(), std::vector<int32_t>{});
}

}  // namespace
