#include "meta/MissionsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/Enums.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"
#include "tests/support/SyncReset.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

const DateTime kNow(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local);

class MissionsManagerTest : public ::testing::Test {
protected:
    MissionsManagerTest() {
        engine::Log::SetStderrEnabled(false);
        runner.SetWallClock(kNow);
        ProfileManager::instance().ClearProfile();
        testing_support::ResetSyncManager();
        engine::Log::SetStderrEnabled(true);
        Start(MISSION_TYPE::FIRE_SUPER_GEMS, 7);
    }
    ~MissionsManagerTest() override { ProfileManager::instance().ClearProfile(); }

    // A mission of `type` running until two hours from now, online.
    void Start(MISSION_TYPE type, int32_t progress) {
        profile.onlineProfile = true;
        profile.missionType = static_cast<int32_t>(type);
        profile.missionId = 3;
        profile.missionRewardsSets = {4, 5, 6};
        profile.missionTresholds = {10, 20, 30};
        profile.actMissionValue = progress;
        profile.missionEndTimestamp = kNow + TimeSpan::FromHours(2);
        profile.missionSuccess = false;
    }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    Profile& profile = ProfileManager::instance().profile;
    DatabaseManager& sync = DatabaseManager::instance();
};

TEST_F(MissionsManagerTest, AMissionRunsWithAnIdAKindNoSuccessAndAnEndNotYetPassed) {
    struct Case {
        const char* name;
        std::function<void(Profile&)> change;
        bool running;
    };
    const std::vector<Case> cases = {
        {"running", [](Profile&) {}, true},
        {"ending this very moment", [](Profile& p) { p.missionEndTimestamp = kNow; }, true},
        {"ended a tick ago", [](Profile& p) { p.missionEndTimestamp = kNow.AddTicks(-1); }, false},
        {"no id", [](Profile& p) { p.missionId = 0; }, false},
        {"no kind", [](Profile& p) { p.missionType = 0; }, false},
        {"completed", [](Profile& p) { p.missionSuccess = true; }, false},
        {"a new profile", [](Profile& p) { p = Profile(); }, false},
    };
    for (const Case& c : cases) {
        Start(MISSION_TYPE::COLLECT_STARS, 2);
        c.change(profile);
        EXPECT_EQ(MissionsManager::IsMissionActive(), c.running) << c.name;
    }
    EXPECT_EQ(MissionsManager::MissionType(), 0) << "a new profile has had no mission";
    Start(MISSION_TYPE::COLLECT_ORANGE_GEMS, 0);
    EXPECT_EQ(MissionsManager::MissionType(), 9);
}

TEST_F(MissionsManagerTest, ALostLevelResetsARunningSuperGemsMissionAndReportsIt) {
    for (const int32_t progress : {7, 0}) {
        SCOPED_TRACE(progress);
        Start(MISSION_TYPE::FIRE_SUPER_GEMS, progress);
        sync.transactions = TransactionsQueue();
        sync.mustSaveTransactions = false;

        MissionsManager::ProcessLevelFailed();
        EXPECT_EQ(profile.actMissionValue, 0);
        ASSERT_NE(sync.transactions.missionState, nullptr) << "reported even when already 0";
        EXPECT_EQ(*sync.transactions.missionState,
                  (MissionState{4,
                                3,
                                {4, 5, 6},
                                {10, 20, 30},
                                0,
                                (profile.missionEndTimestamp.Ticks() - DateTime::kUnixEpochTicks) /
                                    TimeSpan::kTicksPerMillisecond,
                                false}));
        EXPECT_TRUE(sync.mustSaveTransactions);
    }
}

TEST_F(MissionsManagerTest, ALostLevelLeavesOtherKindsAndMissionsNotRunningAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void(Profile&)> change;
    };
    const std::vector<Case> cases = {
        {"rainbows", [](Profile& p) { p.missionType = 5; }},
        {"stars", [](Profile& p) { p.missionType = 3; }},
        {"red gems", [](Profile& p) { p.missionType = 6; }},
        {"super gems, ended", [](Profile& p) { p.missionEndTimestamp = kNow.AddTicks(-1); }},
        {"super gems, completed", [](Profile& p) { p.missionSuccess = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(MISSION_TYPE::FIRE_SUPER_GEMS, 7);
        c.change(profile);
        sync.transactions = TransactionsQueue();
        sync.mustSaveTransactions = false;
        MissionsManager::ProcessLevelFailed();
        EXPECT_EQ(profile.actMissionValue, 7);
        EXPECT_EQ(sync.transactions, TransactionsQueue());
        EXPECT_FALSE(sync.mustSaveTransactions);
    }
}

TEST_F(MissionsManagerTest, OfflineTheProgressIsStillResetButNothingIsQueued) {
    profile.onlineProfile = false;
    MissionsManager::ProcessLevelFailed();
    EXPECT_EQ(profile.actMissionValue, 0);
    EXPECT_EQ(sync.transactions, TransactionsQueue());
    EXPECT_FALSE(sync.mustSaveTransactions);
}

}  // namespace
