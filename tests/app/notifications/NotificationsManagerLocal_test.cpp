/*
 * Tests local notifications from registering the channels to cancelling what a pause has
 * scheduled, with a fake platform that records each call. The fixture fixes the wall clock at
 * kNow, so fire times and hours of the day can be worked out exactly. A pause schedules
 * notifications and writes their ids to a file in a temporary data folder; coming back reads that
 * file, cancels the ids and deletes it. The later tests feed that path damaged files and check the
 * id record by itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AnalyticsProfileFile.h"
#include "app/ProfileManager.h"
#include "app/notifications/LocalNotificationsIds.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "app/notifications/NotificationsManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "services/notifications/FakeLocalNotifications.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using services::notifications::FakeLocalNotifications;
using services::notifications::NotificationChannel;

// At 20:00 both edges of the allowed hours are a whole number of hours away: 22:00 is two ahead,
// 09:00 eleven back or thirteen ahead.
const DateTime kNow(2024, 6, 1, 20, 0, 0, engine::DateTimeKind::Local);
constexpr std::string_view kFile = LocalNotificationsIdsFile::kFileName;

class NotificationsLocalTest : public ::testing::Test {
protected:
    NotificationsLocalTest() {
        // Set before a test schedules anything, since delays are counted from this clock.
        runner.SetWallClock(kNow);
        ProfileManager::instance().ClearProfile();
    }

    FakeLocalNotifications& notifications() { return *fakes.localNotifications; }
    static engine::DataFolder& folder() { return engine::DataFolder::Default(); }
    // Returns void because ASSERT_TRUE needs that. A failed write ends this helper, not the test
    // that called it.
    static void WriteFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(folder().WriteAtomic(kFile, bytes).ok());
    }
    // The lines that tell of a cancelled notification.
    std::vector<std::string> CancelLines() const {
        // Picks the cancel messages out of the info log by their prefix, in the order they were
        // logged, so other info lines do not disturb the comparison.
        std::vector<std::string> lines;
        for (const std::string& line : log.Of(engine::Log::Level::Info)) {
            if (line.starts_with("NotificationsManager: cancelled")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::LoggedLines log;
};

// The order and the texts are compared field by field. The last number is the importance: 4 for
// the special gifts, 3 for the others.
TEST_F(NotificationsLocalTest, TheFourChannelsAreRegisteredInOrder) {
    NotificationsManager::RegisterNotificationsChannels();
    const std::vector<NotificationChannel>& channels = notifications().channels;
    // Stops the test on a wrong count, as the loop below runs over the registered channels and
    // would read past the end of the expected ones if there were more.
    ASSERT_EQ(channels.size(), 4u);
    const NotificationChannel expected[] = {
        {"dayly_rewards", "Daily Rewards", "Daily Rewards", 3},
        {"lives", "Restored Lives", "Restored Lives", 3},
        {"special_gifts", "Special Gifts", "Special Gifts", 4},
        {"missions", "Missions", "Missions", 3},
    };
    for (size_t i = 0; i < channels.size(); ++i) {
        EXPECT_EQ(channels[i].id, expected[i].id) << i;
        EXPECT_EQ(channels[i].name, expected[i].name) << i;
        EXPECT_EQ(channels[i].description, expected[i].description) << i;
        EXPECT_EQ(channels[i].importance, expected[i].importance) << i;
    }
}

TEST_F(NotificationsLocalTest, ANotificationFiresItsDelayAfterNowOnTheGamesClock) {
    // The delay is in seconds: 3600 after 20:00 must give a fire time of 21:00. The returned id
    // has to be the platform's own, because a later cancel goes by it.
    const int32_t id =
        NotificationsManager::SetLocalNotificationPlatform("Title", "Text", "lives", 3600);
    ASSERT_EQ(notifications().scheduled.size(), 1u);
    const FakeLocalNotifications::Scheduled& s = notifications().scheduled[0];
    EXPECT_EQ(id, s.id);
    EXPECT_EQ(s.notification.title, "Title");
    EXPECT_EQ(s.notification.text, "Text");
    EXPECT_EQ(s.notification.channelId, "lives");
    EXPECT_EQ(s.notification.fireTime, kNow.AddHours(1));
    EXPECT_EQ(s.notification.smallIcon, "notification_small");
    EXPECT_EQ(s.notification.largeIcon, "notification_large");
}

// 09:00 up to 21:59 of the day the delay lands in; delays past the clock's range are no hour.
TEST_F(NotificationsLocalTest, CheckTimeHoldsFromNineToTwentyOneOClock) {
    // The delay is in seconds from kNow and may be negative, which lets the cases reach the
    // morning edge of the same day.
    struct Case {
        int64_t delay;
        bool holds;
    };
    const int64_t hour = 3600;
    // The lower edge is included and the upper one is not: 7199 seconds lands on 21:59:59 and
    // holds, 7200 lands on 22:00 and does not. The two extreme delays must end at the limits of
    // the calendar instead of overflowing.
    const Case cases[] = {
        {0, true},                // 20:00, the clock
        {-11 * hour, true},       // 09:00
        {-11 * hour - 1, false},  // 08:59:59
        {2 * hour - 1, true},     // 21:59:59
        {2 * hour, false},        // 22:00
        {13 * hour, true},        // 09:00 the next day
        {INT64_MAX, false},       // the end of the calendar, 23:59:59
        {INT64_MIN, false},       // its start, 00:00
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationsManager::CheckTime(c.delay), c.holds) << c.delay;
    }
}

// What one pause recorded is cancelled when the game comes back, fired already or not, each id
// logged; the file is gone after.
TEST_F(NotificationsLocalTest, ComingBackCancelsEverythingTheLastPauseRecorded) {
    // No lives, a daily reward due at midnight and level 6 passed: with this profile a pause
    // schedules four notifications.
    ProfileManager::instance().profile.lives = 0;
    ProfileManager::instance().profile.daylyRewardTimestamp = kNow.AddHours(4);
    ProfileManager::instance().profile.levelStats[6].passed = true;
    NotificationsManager::SetLocalNotificationsOnApplicationPause();
    ASSERT_EQ(notifications().Waiting().size(), 4u);
    ASSERT_TRUE(folder().Exists(kFile));

    // One day and 14 hours on, so the clock stands at 10:00 on 3 June.
    runner.AdvanceWallClock(TimeSpan(1, 14, 0, 0));  // past 09:00 tomorrow
    // Two of the four are due by two days after kNow and two are not, so the cancel below meets
    // both kinds.
    ASSERT_EQ(notifications().DueBy(kNow.AddDays(2)).size(), 2u);
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();

    EXPECT_TRUE(notifications().Waiting().empty());
    // All four ids, in the order they were recorded; the two already due are not skipped.
    EXPECT_EQ(notifications().cancelled, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(CancelLines(),
              (std::vector<std::string>{"NotificationsManager: cancelled notification 1",
                                        "NotificationsManager: cancelled notification 2",
                                        "NotificationsManager: cancelled notification 3",
                                        "NotificationsManager: cancelled notification 4"}));
    EXPECT_FALSE(folder().Exists(kFile));

    // Nothing recorded, nothing to cancel.
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
    // The list still holds the four from the first call, and a missing file is a normal state that
    // logs no warning.
    EXPECT_EQ(notifications().cancelled.size(), 4u);
    EXPECT_TRUE(log.Warnings().empty());
}

// A file that is not a record of ours is deleted, and nothing is cancelled on its word.
TEST_F(NotificationsLocalTest, AnUnreadableOrForeignFileIsDeletedAndNothingCancelled) {
    // A genuine record short of its last byte: it begins correctly, so the fault shows only when
    // the reader reaches the end.
    LocalNotificationsIds ids;
    ids.Add(5);
    std::vector<uint8_t> cut = LocalNotificationsIdsFile::Write(ids).value();
    cut.resize(cut.size() - 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // From no bytes at all to a well-formed file of another type, which must be refused for what
    // it holds and not for being damaged.
    const Case cases[] = {
        {"empty", {}},
        {"not a stream", {'i', 'd', 's', ' ', '5'}},
        {"cut short", cut},
        {"another record", AnalyticsProfileFile::Write(AnalyticsProfile()).value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the single warning expected below is this file's own.
        log.Clear();
        WriteFile(c.bytes);
        NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
        // The fake's list is never emptied between cases, so it has to stay empty through all
        // four.
        EXPECT_TRUE(notifications().cancelled.empty());
        EXPECT_FALSE(folder().Exists(kFile));
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(NotificationsLocalTest, TheRecordKeepsItsIdsThroughItsFileAndNeverANegativeOne) {
    LocalNotificationsIds ids;
    // Zero and INT32_MAX are valid ids and stay in the order added; -1 and INT32_MIN are dropped
    // by Add itself, before anything is written.
    for (const int32_t id : {0, -1, 7, INT32_MIN, INT32_MAX}) {
        ids.Add(id);
    }
    EXPECT_EQ(ids.Get(), (std::vector<int32_t>{0, 7, INT32_MAX}));
    const auto bytes = LocalNotificationsIdsFile::Write(ids);
    // Checked before value() is used, so a failed write or read ends the test with its message.
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    const auto read = LocalNotificationsIdsFile::Read(bytes.value());
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().Get(), ids.Get());
}

}  // namespace
