/*
 * Checks that local notifications follow the life of the application: a pause saves the profile
 * and then schedules, while a resume or the next start cancels what was scheduled. The ids are
 * carried from one to the other by a file in the data folder, which exists only between scheduling
 * and cancelling. A recording service notes each call and also reads the profile file at that
 * moment, which proves the order of saving and scheduling. Time comes from a wall clock set by the
 * tests, so due times can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileAccess.h"
#include "services/notifications/FakeLocalNotifications.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using services::notifications::FakeLocalNotifications;

const DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
constexpr std::string_view kIdsFile = LocalNotificationsIdsFile::kFileName;

// The recording notifications, noting at each schedule the play time that the profile file
// on the disk holds then.
class WatchedNotifications final : public FakeLocalNotifications {
public:
    explicit WatchedNotifications(std::filesystem::path profileFile)
        : profileFile_(std::move(profileFile)) {}

    int32_t Schedule(const services::notifications::LocalNotification& notification) override {
        // Stays empty if the file is missing or cannot be read, so scheduling before the first
        // save would show up as an entry without a value.
        std::optional<TimeSpan> onDisk;
        if (const auto stored = engine::file_access::ReadFile(profileFile_); stored) {
            if (const auto read = ProfileFile::Read(*stored); read.ok()) {
                onDisk = read.value().profile.realPlayTime;
            }
        }
        playTimeOnDisk.push_back(onDisk);
        return FakeLocalNotifications::Schedule(notification);
    }

    // Holds one entry for each Schedule call, in the order of the calls.
    std::vector<std::optional<TimeSpan>> playTimeOnDisk;

private:
    std::filesystem::path profileFile_;
};

class PersistenceObjectNotificationsTest : public ::testing::Test {
protected:
    PersistenceObjectNotificationsTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    engine::Engine& engine() { return runner.engine(); }
    static bool IdsRecorded() { return engine::DataFolder::Default().Exists(kIdsFile); }

    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    // Members are built in the order they are declared, and this order matters. The data folder
    // must exist before its path is used here, and the reference below must be bound before the
    // scope takes the object over and leaves this pointer empty.
    std::unique_ptr<WatchedNotifications> owned =
        std::make_unique<WatchedNotifications>(dataFolder.path() / "profile1.dat");
    WatchedNotifications& notifications = *owned;
    services::ScopedService<services::notifications::LocalNotifications> scope{
        &services::ServiceHub::SetNotifications, std::move(owned)};
    engine::HeadlessRunner runner;
};

// Going to the background schedules once the profile is on the disk; coming back cancels what
// was scheduled and leaves no record behind.
TEST_F(PersistenceObjectNotificationsTest, ThePauseSchedulesAfterTheSaveAndTheResumeCancels) {
    PersistenceObject::CreateObject(engine(), {});
    runner.Step();
    ASSERT_EQ(notifications.channels.size(), 4u);
    profile().lives = 4;
    profile().loseLiveTimestamp = kNow;
    runner.AdvanceWallClock(TimeSpan(0, 0, 0, 90));

    engine().SetApplicationPaused(true);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    // The due time counts from the moment the life was lost, not from the pause: lost at 12:00:00
    // and paused at 12:01:30, the notification is still due at 12:15:00.
    EXPECT_EQ(notifications.scheduled[0].notification.fireTime, kNow + TimeSpan(0, 0, 15, 0));
    // The 90 seconds are the time the clock was moved on since the start. Finding them on the disk
    // during Schedule shows that this pause had already saved the profile.
    EXPECT_EQ(notifications.playTimeOnDisk,
              std::vector<std::optional<TimeSpan>>{TimeSpan(0, 0, 0, 90)});
    EXPECT_TRUE(IdsRecorded());

    runner.AdvanceWallClock(TimeSpan(0, 1, 0, 0));
    engine().SetApplicationPaused(false);
    // By now it is 13:01:30, well past the due time of 12:15:00, and the id is cancelled all the
    // same.
    EXPECT_EQ(notifications.cancelled, std::vector<int32_t>{notifications.scheduled[0].id});
    EXPECT_FALSE(IdsRecorded());
}

// The pause at the end of one run leaves its ids for the next, whose start-up registers the
// channels and then cancels them.
TEST_F(PersistenceObjectNotificationsTest, TheNextStartCancelsWhatTheLastRunScheduled) {
    PersistenceObject::CreateObject(engine(), {});
    runner.Step();
    profile().lives = 0;
    engine().SetApplicationPaused(true);
    ASSERT_EQ(notifications.scheduled.size(), 1u);
    const int32_t id = notifications.scheduled[0].id;
    ASSERT_TRUE(notifications.cancelled.empty());

    // The same recording object serves both runs, so the channels of the first are cleared and the
    // four counted below come from the second start alone.
    notifications.channels.clear();
    {
        // A second engine over the same data folder, with its clock a day ahead, plays the next
        // run. The ids file is still there because the first run was paused and never resumed.
        engine::HeadlessRunner later;
        later.SetWallClock(kNow.AddDays(1));
        testing_support::ResetApplicationState();
        PersistenceObject::CreateObject(later.engine(), {});
        EXPECT_EQ(notifications.channels.size(), 4u);
        EXPECT_EQ(notifications.cancelled, std::vector<int32_t>{id});
        EXPECT_FALSE(IdsRecorded());
    }
}

}  // namespace
