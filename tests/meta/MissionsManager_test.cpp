/*
 * Exercises the whole life of a player's current mission: starting it from a rotation, adding to
 * it on a won level, resetting it on a lost one, completing it, and taking over a state from the
 * server. The manager's functions are static and work on the profile and the sync queue, two
 * singletons shared by the tests, so the fixture resets them and the table rows that use them set
 * them up again through Start. Results are then read from the return value, the profile, the
 * queued mission state, the fake analytics and the saved profile file.
 */
#include "meta/MissionsManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/Enums.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Log.h"
#include "level/LevelDefinition.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The fixture sets the clock to this moment, which lets a test place a mission's end exactly on it
// or a single tick before it.
const DateTime kNow(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local);

// Destroyed per colour 1..6: yellow 11, orange 12, red 13, violet 14, blue 15, green 16.
constexpr std::array<int32_t, 6> kAnimals{11, 12, 13, 14, 15, 16};
// This count and the next differ from each other and from the six in kAnimals, so a gain of 7 or 4
// shows which argument the manager added.
constexpr int kFiredSuperGems = 7;
constexpr int kFiredRainbows = 4;
constexpr int kLevel = 25;

// A rotation of three missions and the three sets they pay.
constexpr const char* kThreeMissions = R"({"version": 1, "missions": [
    {"id": 1, "type": 1, "tresholds": [3, 6, 10], "rewardsSets": [1, 2, 3], "time": 24},
    {"id": 2, "type": 6, "tresholds": [50, 120, 200], "rewardsSets": [2, 3, 1], "time": 36},
    {"id": 3, "type": 4, "tresholds": [5, 12, 20], "rewardsSets": [3, 1, 2], "time": 72}]})";
constexpr const char* kThreeSets = R"({"version": 1, "sets": [
    {"id": 1, "rewards": [{"type": 6, "value": 20}]},
    {"id": 2, "rewards": [{"type": 1, "value": 1}, {"type": 7, "value": 3}]},
    {"id": 3, "rewards": [{"type": 8, "value": 30}, {"type": 6, "value": 100}]}]})";

// Builds the line the fake analytics is expected to hold. It is compared as a whole string, so
// even the missing space after the colon matters.
std::string MissionStarted(int id) {
    return R"(eventAnalytics.customEvent MissionStarted {"missionId":)" + std::to_string(id) + "}";
}

// Members are built in the order they are declared, before the constructor's body, so the
// temporary folder and the service fakes exist when the runner starts and the profile is reset.
// They are destroyed after the destructor's body, so the last ClearProfile still finds all three.
class MissionsManagerTest : public ::testing::Test {
protected:
    // Stderr logging is off just for the resets and on again before the test body. Each test then
    // begins with a super gems mission at 7 of 30, which the offline test uses as it is.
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
        // The last value, 30, is the goal at which the mission completes. Passing 10 does not
        // complete it, as the win table shows with 2 + 15 = 17.
        profile.missionTresholds = {10, 20, 30};
        profile.actMissionValue = progress;
        profile.missionEndTimestamp = kNow + TimeSpan::FromHours(2);
        // Level statistics and firstRunEverTimestamp are not touched here, so a test that depends
        // on them has to set them for each of its cases.
        profile.missionSuccess = false;
    }

    // A report fills the queue and raises the flag, and both outlive the call. Without this, a
    // check for an untouched queue would see the report of the case before.
    void ClearQueue() {
        sync.transactions = TransactionsQueue();
        sync.mustSaveTransactions = false;
    }

    // The profile as its file holds it once every save handed over is on the disk.
    Profile Stored() {
        // The file worker finishes saves on its own time, so reading without this wait could find
        // an older file or none. The checks are EXPECT because ASSERT returns without a value,
        // which does not compile in a function returning a Profile.
        EXPECT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
        const auto bytes = engine::file_access::ReadFile(folder.path() / "profile1.dat");
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        const auto file = ProfileFile::Read(*bytes);
        EXPECT_TRUE(file.ok());
        return file->profile;
    }

    std::vector<std::string> Analytics() const { return fakes.analytics->Lines("eventAnalytics"); }

    engine::TempDataFolder folder;
    testing_support::ServiceFakes fakes;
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
    // The end moment still belongs to the mission: at 14:30:00 an end of 14:30:00 is running, and
    // one a tick earlier is not. The new profile has to stay the last row, because the type check
    // after the loop reads what it leaves behind.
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
        // Start comes before the change so that a row does not inherit what the previous row
        // altered.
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
        // The end is sent as Unix milliseconds, taken from the clock time with no time zone shift:
        // 16:30 on 5 March 2024 becomes 1709656200000. The leading 4 is the super gems kind, and
        // the 0 after the thresholds is the reset progress.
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
    // The first three rows are running missions of kinds that a lost level does not reset. The
    // last two keep the super gems kind, so there it is the mission no longer running that spares
    // the progress.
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
        // Comparing with an empty queue catches a report of another kind too, not just a mission
        // state.
        EXPECT_EQ(sync.transactions, TransactionsQueue());
        EXPECT_FALSE(sync.mustSaveTransactions);
    }
}

TEST_F(MissionsManagerTest, OfflineTheProgressIsStillResetButNothingIsQueued) {
    // The constructor's mission is otherwise running and of the kind that gets reset, so this flag
    // alone is what keeps the report out of the queue.
    profile.onlineProfile = false;
    MissionsManager::ProcessLevelFailed();
    EXPECT_EQ(profile.actMissionValue, 0);
    EXPECT_EQ(sync.transactions, TransactionsQueue());
    EXPECT_FALSE(sync.mustSaveTransactions);
}

// What a won level adds, by kind: first passes, failed tries and the stars it had before.
TEST_F(MissionsManagerTest, AWonLevelAddsWhatItsKindCounts) {
    using K = MISSION_TYPE;
    struct Case {
        const char* name;
        // A plain number instead of the enum, so that rows can also pass 0 for no mission and 10
        // for a kind that does not exist.
        int32_t kind;
        bool firstPass;
        int32_t attempts;
        int collectedStars;
        int oldStars;
        int gain;
    };
    auto kind = [](K k) { return static_cast<int32_t>(k); };
    // A first win counts for levels even after two failures, but for first try only when attempts
    // is 0. Stars add just the improvement: 1 to 3 gives 2, and 3 to 1 gives 0 rather than a loss.
    // Super gems, rainbows and colours add the level's full count, or nothing if the level already
    // had three stars: red adds 13 from two stars and 0 from three.
    const std::vector<Case> cases = {
        {"levels: a first win", kind(K::PASS_LEVELS), true, 2, 1, 0, 1},
        {"levels: a replay", kind(K::PASS_LEVELS), false, 0, 3, 1, 0},
        {"first try: a first win", kind(K::PASS_LEVELS_FIRSTTIME), true, 0, 1, 0, 1},
        {"first try: won after a failure", kind(K::PASS_LEVELS_FIRSTTIME), true, 1, 3, 0, 0},
        {"first try: a replay", kind(K::PASS_LEVELS_FIRSTTIME), false, 0, 3, 1, 0},
        {"stars: 1 to 3", kind(K::COLLECT_STARS), false, 0, 3, 1, 2},
        {"stars: a first win of 3", kind(K::COLLECT_STARS), true, 0, 3, 0, 3},
        {"stars: no more than before", kind(K::COLLECT_STARS), false, 0, 2, 2, 0},
        {"stars: fewer than before", kind(K::COLLECT_STARS), false, 0, 1, 3, 0},
        {"stars: a level that had 3", kind(K::COLLECT_STARS), false, 0, 3, 3, 0},
        {"super gems", kind(K::FIRE_SUPER_GEMS), false, 0, 3, 2, kFiredSuperGems},
        {"super gems: a level that had 3", kind(K::FIRE_SUPER_GEMS), false, 0, 3, 3, 0},
        {"rainbows", kind(K::FIRE_RAINBOWS), true, 0, 1, 0, kFiredRainbows},
        {"rainbows: a level that had 3", kind(K::FIRE_RAINBOWS), false, 0, 3, 3, 0},
        {"red", kind(K::COLLECT_RED_GEMS), false, 0, 3, 2, 13},
        {"red: a level that had 3", kind(K::COLLECT_RED_GEMS), false, 0, 3, 3, 0},
        {"blue", kind(K::COLLECT_BLUE_GEMS), false, 0, 2, 1, 15},
        {"blue: a level that had 3", kind(K::COLLECT_BLUE_GEMS), false, 0, 3, 3, 0},
        {"yellow", kind(K::COLLECT_YELLOW_GEMS), true, 3, 1, 0, 11},
        {"yellow: a level that had 3", kind(K::COLLECT_YELLOW_GEMS), false, 0, 3, 3, 0},
        {"orange", kind(K::COLLECT_ORANGE_GEMS), false, 0, 3, 2, 12},
        {"orange: a level that had 3", kind(K::COLLECT_ORANGE_GEMS), false, 0, 3, 3, 0},
        {"no mission yet", 0, true, 0, 3, 0, 0},
        {"no such kind", 10, true, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at 2 keeps every row below the goal of 30. The largest gain, 15 for blue, ends
        // at 17, so no row completes the mission.
        Start(MISSION_TYPE::PASS_LEVELS, 2);
        profile.missionType = c.kind;
        profile.levelStats[kLevel].attempts = c.attempts;
        ClearQueue();

        // The result tells whether progress was added, not whether the level was won; a win that
        // adds nothing returns false and must queue nothing.
        EXPECT_EQ(
            MissionsManager::ProcessPassedLevel(kLevel, c.firstPass, c.collectedStars, c.oldStars,
                                                kAnimals, kFiredSuperGems, kFiredRainbows),
            c.gain > 0);
        EXPECT_EQ(profile.actMissionValue, 2 + c.gain);
        EXPECT_FALSE(profile.missionSuccess);
        if (c.gain > 0) {
            ASSERT_NE(sync.transactions.missionState, nullptr);
            EXPECT_EQ(sync.transactions.missionState->actMissionValue, 2 + c.gain);
        } else {
            EXPECT_EQ(sync.transactions, TransactionsQueue());
        }
    }
}

TEST_F(MissionsManagerTest, TheGoalCapsTheProgressCompletesTheMissionAndTakesNothingMore) {
    // 25 + 13 red gems stops at the goal of 30.
    Start(MISSION_TYPE::COLLECT_RED_GEMS, 25);
    ClearQueue();
    EXPECT_TRUE(MissionsManager::ProcessPassedLevel(kLevel, false, 3, 1, kAnimals, 0, 0));
    EXPECT_EQ(profile.actMissionValue, 30);
    EXPECT_TRUE(profile.missionSuccess);
    ASSERT_NE(sync.transactions.missionState, nullptr);
    EXPECT_EQ(sync.transactions.missionState->actMissionValue, 30);
    EXPECT_TRUE(sync.transactions.missionState->missionSuccess);
    // The file is read as well as the profile, so a completion that stayed in memory would fail
    // here.
    const Profile stored = Stored();
    EXPECT_EQ(stored.actMissionValue, 30);
    EXPECT_TRUE(stored.missionSuccess);

    // The queue still holds the completing report and has to be emptied before the second win can
    // show that it adds none.
    ClearQueue();
    EXPECT_FALSE(MissionsManager::ProcessPassedLevel(kLevel, false, 3, 1, kAnimals, 0, 0));
    EXPECT_EQ(profile.actMissionValue, 30);
    EXPECT_EQ(sync.transactions, TransactionsQueue());

    // Reaching the goal exactly completes it too, and a level started while the mission ran
    // counts even when it is won after the end.
    Start(MISSION_TYPE::FIRE_SUPER_GEMS, 23);
    // The progress of 23 plus 7 super gems is exactly 30. A win past the end counts while a loss
    // past the end changes nothing, so the running check that guards a lost level cannot simply be
    // reused for a won one.
    profile.missionEndTimestamp = kNow - TimeSpan::FromHours(1);
    EXPECT_TRUE(
        MissionsManager::ProcessPassedLevel(kLevel, false, 3, 2, kAnimals, kFiredSuperGems, 0));
    EXPECT_EQ(profile.actMissionValue, 30);
    EXPECT_TRUE(profile.missionSuccess);
}

// The rotation goes by id and starts over after the last, reporting the whole days since the
// first run; each start copies the mission's rules into the profile, reports and saves it.
TEST_F(MissionsManagerTest, TheNextMissionStartsInIdOrderAndTheRotationWraps) {
    MissionsManager::LoadMissionsFromText(kThreeMissions, kThreeSets);
    const std::string allFinished = R"(eventAnalytics.customEvent AllMissionsFinished {"days":3})";
    struct Case {
        const char* name;
        int32_t lastId;
        int32_t nextId;
        std::vector<std::string> analytics;
    };
    // While the last id is below the rotation's length of 3, the next is one higher; from 3
    // upwards it is 1, and AllMissionsFinished is reported before the new start. In the last row
    // adding 1 would overflow int32_t, so the comparison has to come before the addition.
    const std::vector<Case> cases = {
        {"the first ever", 0, 1, {MissionStarted(1)}},
        {"the next", 1, 2, {MissionStarted(2)}},
        {"after the last", 3, 1, {allFinished, MissionStarted(1)}},
        {"after one past the rotation", 7, 1, {allFinished, MissionStarted(1)}},
        {"after the largest id",
         std::numeric_limits<int32_t>::max(),
         1,
         {allFinished, MissionStarted(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(MISSION_TYPE::COLLECT_STARS, 9);
        profile.missionId = c.lastId;
        // The success flag and the progress of 9 play the finished mission's leftovers, so the
        // start is seen to clear both.
        profile.missionSuccess = true;
        // Part days are dropped: 3 days and 23 hours are reported as 3.
        profile.firstRunEverTimestamp = kNow - TimeSpan::FromDays(3) - TimeSpan::FromHours(23);
        ClearQueue();
        fakes.analytics->Clear();

        MissionsManager::TriggerMission();
        // The ids in kThreeMissions run from 1 in list order, so mission n sits at index n - 1.
        const MissionDeffinition& mission = MissionsManager::missionsList.missions[c.nextId - 1];
        EXPECT_EQ(profile.missionId, c.nextId);
        EXPECT_EQ(profile.missionType, mission.type);
        EXPECT_EQ(profile.missionTresholds, mission.tresholds);
        EXPECT_EQ(profile.missionRewardsSets, mission.rewardsSets);
        EXPECT_EQ(profile.actMissionValue, 0);
        EXPECT_FALSE(profile.missionSuccess);
        // The mission's time is in hours: mission 2, with 36, ends on 7 March at 02:30.
        EXPECT_EQ(profile.missionEndTimestamp, kNow + TimeSpan::FromHours(mission.time));
        EXPECT_TRUE(MissionsManager::IsMissionActive());
        ASSERT_NE(sync.transactions.missionState, nullptr);
        EXPECT_EQ(sync.transactions.missionState->missionId, c.nextId);
        EXPECT_EQ(Stored().missionId, c.nextId);
        // The whole list is compared, so the order of the two events counts and an extra one
        // fails.
        EXPECT_EQ(Analytics(), c.analytics);
    }
}

// The rotation needs every id up to its length; a list that lacks the next one (the files did
// not load) leaves the profile and the queue as they were and reports nothing.
TEST_F(MissionsManagerTest, ANextIdNoMissionCarriesChangesNothing) {
    MissionsManager::LoadMissionsFromText(kThreeMissions, kThreeSets);
    // A copy, because the cases overwrite missionsList while the first row still needs missions
    // out of it.
    const MissionsList loaded = MissionsManager::missionsList;
    struct Case {
        const char* name;
        std::vector<MissionDeffinition> missions;
        int32_t lastId;
        std::string logged;
    };
    // The first row leaves ids 1 and 3, so the last id 1 is below the length of 2 and the next is
    // 2, which no mission carries. With an empty list 3 wraps to 1, which is missing too. The
    // lookup therefore has to come before the AllMissionsFinished report and before the first
    // write to the profile.
    const std::vector<Case> cases = {
        {"a gap in the ids",
         {loaded.missions[0], loaded.missions[2]},
         1,
         "Can't find mission with id 2"},
        {"no missions, first ever", {}, 0, "Can't find mission with id 1"},
        {"no missions, after one ran", {}, 3, "Can't find mission with id 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionsManager::missionsList.missions = c.missions;
        Start(MISSION_TYPE::COLLECT_STARS, 9);
        profile.missionId = c.lastId;
        const Profile before = profile;
        ClearQueue();
        fakes.analytics->Clear();
        testing_support::LoggedLines log;

        MissionsManager::TriggerMission();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.logged});
        EXPECT_EQ(profile, before);
        EXPECT_EQ(sync.transactions, TransactionsQueue());
        EXPECT_TRUE(Analytics().empty()) << "not even that the rotation was done";
    }
}

// What giving up the level now would cost, by kind; the windows show it when above 0.
TEST_F(MissionsManagerTest, TheProgressAtStakeOnGivingUpFollowsTheKind) {
    using K = MISSION_TYPE;
    struct Case {
        const char* name;
        K kind;
        int32_t progress;
        LevelStats stats;
        std::array<int32_t, 6> animals;
        int superGems;
        int rainbows;
        int atStake;
    };
    // In these records the first value says whether the level was passed, the second is its stars
    // and the last its failed tries.
    const LevelStats fresh{};
    const LevelStats failedOnce{false, 0, 0, 1};
    const LevelStats twoStars{true, 2, 900, 0};
    const LevelStats threeStars{true, 3, 1500, 0};
    const std::array<int32_t, 6> none{};
    // Super gems put the mission's progress at stake too, because a lost level resets it: 7 plus 2
    // fired now is 9, even on a three-star level. With no progress, the 2 count only below three
    // stars. Rainbows and colours risk just this level's count, since their progress survives a
    // loss: at 5 with 3 fired, 3 is at stake. A count of zero comes back as -1, not 0.
    const std::vector<Case> cases = {
        {"first try: not yet tried", K::PASS_LEVELS_FIRSTTIME, 1, fresh, kAnimals, 2, 2, 1},
        {"first try: failed before", K::PASS_LEVELS_FIRSTTIME, 1, failedOnce, kAnimals, 2, 2, -1},
        {"first try: passed", K::PASS_LEVELS_FIRSTTIME, 1, twoStars, kAnimals, 2, 2, -1},
        {"super gems: progress and this level's", K::FIRE_SUPER_GEMS, 7, threeStars, none, 2, 0, 9},
        {"super gems: progress only", K::FIRE_SUPER_GEMS, 7, twoStars, none, 0, 0, 7},
        {"super gems: this level's only", K::FIRE_SUPER_GEMS, 0, twoStars, none, 2, 0, 2},
        {"super gems: this level's, 3 stars", K::FIRE_SUPER_GEMS, 0, threeStars, none, 2, 0, -1},
        {"super gems: nothing", K::FIRE_SUPER_GEMS, 0, fresh, none, 0, 0, -1},
        {"rainbows", K::FIRE_RAINBOWS, 5, twoStars, none, 2, 3, 3},
        {"rainbows: none fired", K::FIRE_RAINBOWS, 5, twoStars, none, 2, 0, -1},
        {"rainbows: 3 stars", K::FIRE_RAINBOWS, 5, threeStars, none, 2, 3, -1},
        {"red", K::COLLECT_RED_GEMS, 5, fresh, kAnimals, 0, 0, 13},
        {"red: 3 stars", K::COLLECT_RED_GEMS, 5, threeStars, kAnimals, 0, 0, -1},
        {"red: none destroyed", K::COLLECT_RED_GEMS, 5, fresh, {1, 1, 0, 1, 1, 1}, 0, 0, -1},
        {"blue", K::COLLECT_BLUE_GEMS, 5, twoStars, kAnimals, 0, 0, 15},
        {"yellow", K::COLLECT_YELLOW_GEMS, 5, twoStars, kAnimals, 0, 0, 11},
        {"orange", K::COLLECT_ORANGE_GEMS, 5, twoStars, kAnimals, 0, 0, 12},
        {"levels", K::PASS_LEVELS, 5, fresh, kAnimals, 2, 2, -1},
        {"stars", K::COLLECT_STARS, 5, fresh, kAnimals, 2, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.kind, c.progress);
        profile.levelStats[kLevel] = c.stats;
        EXPECT_EQ(MissionsManager::ShowLossAversionOnLevelFailed(kLevel, c.animals, c.superGems,
                                                                 c.rainbows),
                  c.atStake);
    }
    profile.missionType = 0;
    EXPECT_EQ(MissionsManager::ShowLossAversionOnLevelFailed(kLevel, kAnimals, 2, 2), -1);
}

// Why a level cannot advance the mission: 0 only new levels, 1 only levels under three stars,
// 2 this level deals no gems of the colour; -1 when it can.
TEST_F(MissionsManagerTest, TheCautionSaysWhyALevelCannotAdvanceTheMission) {
    using K = MISSION_TYPE;
    // A 3 × 3 board dealing yellow, orange, violet and green, with a blue liner on it.
    LevelDefinition noRed(3);
    noRed.availableChips = {1, 2, 4, 6};
    // A liner's id holds its colour in the last two digits, so 105 is blue, 5. Of the six colours
    // only red, 3, is then absent from this level.
    noRed.chipId(1, 1) = 105;
    struct Case {
        const char* name;
        int32_t kind;
        LevelStats stats;
        // May be null, for a level with no record; the colour cannot be looked up then, and the
        // answer is -1 unless another rule applies.
        const LevelDefinition* level;
        int caution;
    };
    const LevelStats fresh{};
    const LevelStats failedOnce{false, 0, 0, 1};
    const LevelStats twoStars{true, 2, 900, 0};
    const LevelStats threeStars{true, 3, 1500, 0};
    auto kind = [](K k) { return static_cast<int32_t>(k); };
    // Three stars are judged before the colour: red on such a level gives 1, not 2, though none is
    // dealt. The colour matters only once the level is passed, so an unpassed level without red
    // still gives -1. One failed try is enough for a 0 under first try, while the same record
    // counts as new under levels.
    const std::vector<Case> cases = {
        {"levels: new", kind(K::PASS_LEVELS), failedOnce, nullptr, -1},
        {"levels: passed", kind(K::PASS_LEVELS), twoStars, nullptr, 0},
        {"first try: new", kind(K::PASS_LEVELS_FIRSTTIME), fresh, nullptr, -1},
        {"first try: failed before", kind(K::PASS_LEVELS_FIRSTTIME), failedOnce, nullptr, 0},
        {"first try: passed", kind(K::PASS_LEVELS_FIRSTTIME), twoStars, nullptr, 0},
        {"stars: 2", kind(K::COLLECT_STARS), twoStars, nullptr, -1},
        {"stars: 3", kind(K::COLLECT_STARS), threeStars, nullptr, 1},
        {"super gems: 3 stars", kind(K::FIRE_SUPER_GEMS), threeStars, nullptr, 1},
        {"rainbows: 3 stars", kind(K::FIRE_RAINBOWS), threeStars, nullptr, 1},
        {"rainbows: 2 stars", kind(K::FIRE_RAINBOWS), twoStars, nullptr, -1},
        {"red: 3 stars", kind(K::COLLECT_RED_GEMS), threeStars, &noRed, 1},
        {"red: passed, none dealt", kind(K::COLLECT_RED_GEMS), twoStars, &noRed, 2},
        {"red: passed, no level record", kind(K::COLLECT_RED_GEMS), twoStars, nullptr, -1},
        {"red: not passed yet", kind(K::COLLECT_RED_GEMS), failedOnce, &noRed, -1},
        {"blue: a liner on the board", kind(K::COLLECT_BLUE_GEMS), twoStars, &noRed, -1},
        {"yellow: dealt", kind(K::COLLECT_YELLOW_GEMS), twoStars, &noRed, -1},
        {"orange: dealt", kind(K::COLLECT_ORANGE_GEMS), twoStars, &noRed, -1},
        {"no mission yet", 0, threeStars, &noRed, -1},
        {"no such kind", 10, threeStars, &noRed, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(K::PASS_LEVELS, 1);
        profile.missionType = c.kind;
        profile.levelStats[kLevel] = c.stats;
        EXPECT_EQ(MissionsManager::CanLevelIncreaseMissionProgress(kLevel, c.level), c.caution);
    }
}

// A colour is on a level when the level deals it, or a plain chip, liner or bomb of it is
// placed; mushrooms and thieves (400 and up) and random cells are not chips of a colour.
TEST_F(MissionsManagerTest, ALevelHasAColourItDealsOrPlaces) {
    struct Case {
        const char* name;
        std::vector<int32_t> dealt;
        int32_t placed;
        bool hasRed;
    };
    // The last two digits give the colour of plain chips, liners and bombs, so 3, 203 and 303 are
    // red, but 403 is not although it ends the same way. Rows after the first deal only 1 and 2,
    // so a true result there can come only from the placed cell.
    const std::vector<Case> cases = {
        {"dealt", {1, 3}, 0, true},
        {"a plain chip placed", {1, 2}, 3, true},
        {"a liner placed", {1, 2}, 203, true},
        {"a bomb placed", {1, 2}, 303, true},
        {"a mushroom placed", {1, 2}, 403, false},
        {"a random cell", {1, 2}, -1, false},
        {"another colour placed", {1, 2}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDefinition level(4);
        level.availableChips = c.dealt;
        // Cells count from 0, so 3 is the last index on a board of 4, and a search that stops one
        // short would miss this chip.
        level.chipId(3, 2) = c.placed;
        EXPECT_EQ(MissionsManager::LevelHaveChip(3, level), c.hasRed);
    }
    // Only the board's own cells count, not a grid larger than it says.
    LevelDefinition level(4);
    // Shrinks the board but not its grid: indexes 0 and 1 still count, while the red chip at (3,
    // 3) exists outside them.
    level.boardDim = 2;
    level.chipId(3, 3) = 3;
    EXPECT_FALSE(MissionsManager::LevelHaveChip(3, level));
}

// The cloud merge writes a state from the server; it neither reports it back nor saves.
TEST_F(MissionsManagerTest, AStateFromTheCloudReplacesTheFieldsWithoutAReport) {
    // The constructor left the profile online, so an empty queue at the end means the merge queued
    // nothing, not that being offline held a report back.
    ClearQueue();
    const DateTime end = kNow + TimeSpan::FromHours(30);
    // The progress is set to 40 here and to 45 by the next call, so reading 45 below proves that
    // the second call took effect.
    MissionsManager::SetMissionFromDatabase(6, 9, {1, 2, 3}, {50, 120, 200}, 40, end, false);
    MissionsManager::ForceUpdateActValue(45);
    EXPECT_EQ(MissionsManager::MissionType(), 6);
    EXPECT_EQ(MissionsManager::MissionId(), 9);
    EXPECT_EQ(profile.missionRewardsSets, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(MissionsManager::Tresholds(), (std::array<int32_t, 3>{50, 120, 200}));
    EXPECT_EQ(MissionsManager::ActValue(), 45);
    EXPECT_EQ(MissionsManager::MissionEndTimestamp(), end);
    EXPECT_TRUE(MissionsManager::IsMissionActive());
    EXPECT_EQ(sync.transactions, TransactionsQueue());
    // A save already handed over would be on the disk after this wait, so only now does the
    // missing file prove that none was made.
    EXPECT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
    EXPECT_FALSE(engine::file_access::ReadFile(folder.path() / "profile1.dat").ok());
}

}  // namespace
