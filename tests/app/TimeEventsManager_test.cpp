#include "app/TimeEventsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AnalyticsProfileManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "tests/support/ApplicationReset.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

const DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);

class TimeEventsManagerTest : public ::testing::Test {
protected:
    TimeEventsManagerTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    static AnalyticsProfile& flags() { return AnalyticsProfileManager::instance().profile; }
    static Profile StoredProfile() {
        const Profile inMemory = profile();
        ProfileManager::instance().Load();
        Profile stored = profile();
        profile() = inMemory;
        return stored;
    }
    static bool AnyMilestone() {
        return flags().first5MinutesReported || flags().first10MinutesReported ||
               flags().first15MinutesReported;
    }
    static AnalyticsProfile StoredFlags() {
        const AnalyticsProfile inMemory = flags();
        AnalyticsProfileManager::instance().Load();
        AnalyticsProfile stored = flags();
        flags() = inMemory;
        return stored;
    }
    // The application object after its first frame, the first run of the installation
    // stamped `installedAgo` back.
    void StartPlaying(TimeSpan installedAgo) {
        PersistenceObject::CreateObject(runner.engine(), {});
        runner.Step();
        profile().firstRunEverTimestamp = kNow - installedAgo;
        ProfileManager::instance().Save();
    }

    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
};

// One life per 900 s since the stamp, up to five; what is left of the period stays on the
// stamp, and a clock set back behind the stamp starts the period again from now.
TEST_F(TimeEventsManagerTest, LivesRefillByWholePeriodsSinceTheStamp) {
    struct Case {
        const char* name;
        int lives;
        TimeSpan sinceStamp;
        int livesAfter;
        TimeSpan stampAfterAgo;  // how far before now the stamp is afterwards
        bool saved;
    };
    const Case cases[] = {
        {"4 lives, 899 s", 4, TimeSpan::FromSeconds(899), 4, TimeSpan::FromSeconds(899), false},
        {"4 lives, 900 s", 4, TimeSpan::FromSeconds(900), 5, TimeSpan::Zero(), true},
        {"2 lives, 2000 s", 2, TimeSpan::FromSeconds(2000), 4, TimeSpan::FromSeconds(200), true},
        {"2 lives, 1799.9 s: whole seconds", 2, TimeSpan::FromSeconds(1799.9), 3,
         TimeSpan::FromSeconds(899), true},
        {"0 lives, 10 hours", 0, TimeSpan::FromHours(10), 5, TimeSpan::Zero(), true},
        {"full lives, 2000 s", 5, TimeSpan::FromSeconds(2000), 5, TimeSpan::FromSeconds(2000),
         false},
        {"clock set back an hour behind the stamp", 3, TimeSpan::FromHours(-1), 3, TimeSpan::Zero(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TempDataFolder caseFolder;
        profile().lives = c.lives;
        profile().loseLiveTimestamp = kNow - c.sinceStamp;
        TimeEventsManager::UpdateLives();
        EXPECT_EQ(profile().lives, c.livesAfter);
        EXPECT_EQ(profile().loseLiveTimestamp, kNow - c.stampAfterAgo);
        EXPECT_EQ(engine::DataFolder::Default().Exists(ProfileFile::kFileName), c.saved);
        if (c.saved) {
            EXPECT_EQ(StoredProfile().lives, c.livesAfter);
        }
    }
}

// Set back behind the stamp, then on: the next life comes a whole period after the moment the
// clock was found set back.
TEST_F(TimeEventsManagerTest, AfterTheClockWasSetBackTheNextLifeComesAWholePeriodLater) {
    profile().lives = 3;
    profile().loseLiveTimestamp = kNow + TimeSpan::FromHours(1);
    TimeEventsManager::UpdateLives();
    runner.AdvanceWallClock(TimeSpan::FromSeconds(899));
    TimeEventsManager::UpdateLives();
    EXPECT_EQ(profile().lives, 3);
    runner.AdvanceWallClock(TimeSpan::FromSeconds(1));
    TimeEventsManager::UpdateLives();
    EXPECT_EQ(profile().lives, 4);
}

TEST_F(TimeEventsManagerTest, TheDailyRewardComesDueOnlyOnceLevelSixIsPassed) {
    struct Case {
        const char* name;
        bool levelSixPassed;
        TimeSpan dueAgo;
        bool available;
    };
    const Case cases[] = {
        {"level 6 not passed, due a year ago", false, TimeSpan::FromDays(365), false},
        {"level 6 passed, due in a minute", true, TimeSpan::FromMinutes(-1), false},
        {"level 6 passed, due this very moment", true, TimeSpan::Zero(), false},
        {"level 6 passed, due a second ago", true, TimeSpan::FromSeconds(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().daylyRewardAvailable = false;
        profile().levelStats[6].passed = c.levelSixPassed;
        profile().levelStats[7].passed = true;  // a later level does not stand in for level 6
        profile().daylyRewardTimestamp = kNow - c.dueAgo;
        TimeEventsManager::UpdateDaylyRewards();
        EXPECT_EQ(profile().daylyRewardAvailable, c.available);
        EXPECT_EQ(StoredProfile().daylyRewardAvailable, c.available);
    }
}

// A first run: more than 300 s of foreground play marks the 5-minute milestone, once; the
// flags are kept in the analytics profile, so a restart does not report them again.
TEST_F(TimeEventsManagerTest, PlayTimeMilestonesAreMarkedOnceAsTheyArePassed) {
    StartPlaying(TimeSpan::Zero());
    runner.AdvanceWallClock(TimeSpan::FromSeconds(300));
    runner.Step();
    EXPECT_FALSE(flags().first5MinutesReported);
    runner.AdvanceWallClock(TimeSpan::FromSeconds(1));
    runner.Step();
    EXPECT_TRUE(flags().first5MinutesReported);
    EXPECT_FALSE(flags().first10MinutesReported);
    EXPECT_TRUE(StoredFlags().first5MinutesReported);

    // The background does not count: ten minutes away are not ten minutes played.
    runner.engine().SetApplicationPaused(true);
    runner.AdvanceWallClock(TimeSpan::FromMinutes(10));
    runner.Step();
    runner.engine().SetApplicationPaused(false);
    runner.Step();
    EXPECT_FALSE(flags().first10MinutesReported);

    // 301 s played before the pause, 300 more since: 601.
    runner.AdvanceWallClock(TimeSpan::FromSeconds(300));
    runner.Step();
    EXPECT_TRUE(flags().first10MinutesReported);
    EXPECT_FALSE(flags().first15MinutesReported);
    EXPECT_EQ(StoredFlags(), flags());
}

TEST_F(TimeEventsManagerTest, AnInstallationOlderThanADayMarksEveryMilestoneAtOnce) {
    StartPlaying(TimeSpan::FromSeconds(86401));
    runner.Step();
    EXPECT_TRUE(flags().first5MinutesReported);
    EXPECT_TRUE(flags().first10MinutesReported);
    EXPECT_TRUE(flags().first15MinutesReported);
    EXPECT_EQ(StoredFlags(), flags());
}

TEST_F(TimeEventsManagerTest, NoMilestoneBeforeTheFirstFrameOrWhilePaused) {
    profile().realPlayTime = TimeSpan::FromMinutes(20);
    TimeEventsManager::UpdateAnalyticsEvents();  // no application object
    PersistenceObject::CreateObject(runner.engine(), {});
    profile().realPlayTime = TimeSpan::FromMinutes(20);
    TimeEventsManager::UpdateAnalyticsEvents();  // not ready yet
    EXPECT_FALSE(AnyMilestone());
    runner.engine().SetApplicationPaused(true);
    runner.Step(2);  // ready from the first frame on, but in the background
    EXPECT_FALSE(AnyMilestone());
    runner.engine().SetApplicationPaused(false);
    runner.Step();
    EXPECT_TRUE(flags().first15MinutesReported);
}

}  // namespace
