#include "app/PersistenceObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/AnalyticsProfileManager.h"
#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "app/ServiceTemplates.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueueFile.h"
#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Log.h"
#include "engine/random/Random.h"
#include "level/LevelManager.h"
#include "meta/MissionsManager.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Lines = std::vector<std::string>;

constexpr uint32_t kSeed = 1234;
const DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);

// The ad service of the fakes, telling the test the moment the game starts it.
class WatchedAds final : public services::ads::AdService {
public:
    WatchedAds(services::ads::AdService& inner, std::function<void()> started)
        : inner_(inner), started_(std::move(started)) {}
    void Initialize(const std::string& appKey, int32_t adTypes) override {
        started_();
        inner_.Initialize(appKey, adTypes);
    }
    bool IsLoaded(services::ads::AdKind kind) override { return inner_.IsLoaded(kind); }
    bool Show(services::ads::AdKind kind, const std::string& placement) override {
        return inner_.Show(kind, placement);
    }
    double PredictedEcpm(services::ads::AdKind kind) override { return inner_.PredictedEcpm(kind); }
    bool IsShowing() override { return inner_.IsShowing(); }
    void SetRewardedVideoCallbacks(services::ads::RewardedVideoListener* listener) override {
        inner_.SetRewardedVideoCallbacks(listener);
    }
    void SetInterstitialCallbacks(services::ads::InterstitialListener* listener) override {
        inner_.SetInterstitialCallbacks(listener);
    }

private:
    services::ads::AdService& inner_;
    std::function<void()> started_;
};

// The further analytics service, telling the test when it is started.
class WatchedFurtherAnalytics final : public services::analytics::FurtherAnalytics {
public:
    explicit WatchedFurtherAnalytics(std::function<void()> started)
        : started_(std::move(started)) {}
    void Initialize() override { started_(); }

private:
    std::function<void()> started_;
};

// Reports a coin change in its Update, from an object made after the application object.
class CoinReporter : public engine::Behaviour {
protected:
    void Update() override { DatabaseManager::instance().DeltaEvent(TQD::COINS, 3); }
};

class PersistenceObjectTest : public ::testing::Test {
protected:
    PersistenceObjectTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        ServiceTemplates::Register(engine());
    }

    engine::Engine& engine() { return runner.engine(); }
    static Profile& profile() { return ProfileManager::instance().profile; }
    static PersistenceObject& app() { return *PersistenceObject::instance(); }

    // The application object of the first scene, with the templates that exist; it starts up
    // at once.
    void StartApplication() {
        PersistenceObject::CreateObject(
            engine(),
            {.adsManager = std::string(ServiceTemplates::kAdsManager),
             .furtherAnalytics = std::string(ServiceTemplates::kFurtherAnalyticsObject),
             .devToDevPersistenceObject = std::string(ServiceTemplates::kDevToDevPersistenceObject),
             .webhookRewardRequester = {}});
    }
    // What the player's profile file holds now.
    static Profile StoredProfile() {
        const Profile inMemory = profile();
        ProfileManager::instance().Load();
        Profile stored = profile();
        profile() = inMemory;
        return stored;
    }
    // Writes `stored` as the profile file and forgets it in memory, as a new process would.
    static void StoreProfile(const Profile& stored) {
        profile() = stored;
        ProfileManager::instance().Save();
        ProfileManager::instance().ClearProfile();
    }
    static void StoreAnalyticsProfile(const AnalyticsProfile& stored) {
        AnalyticsProfileManager::instance().profile = stored;
        AnalyticsProfileManager::instance().Save();
        AnalyticsProfileManager::instance().profile = AnalyticsProfile();
    }
    static int32_t StoredGroup() {
        AnalyticsProfileManager& manager = AnalyticsProfileManager::instance();
        const AnalyticsProfile inMemory = manager.profile;
        manager.Load();
        const int32_t group = manager.profile.experiment;
        manager.profile = inMemory;
        return group;
    }

    testing_support::ServiceFakes fakes;  // before the engine: the game lets go of them first
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{kSeed}};
};

// What each step finds done when the next one that can be watched runs: the ad service starts
// before the profile is read; by the time the further analytics start, the profile, the queue
// and the analytics profile are in and the interrupted level was repaired (its mission report
// in the queue that was read, beside what the file held); the group draw, the difficulty
// table and the mission files come after.
TEST_F(PersistenceObjectTest, StartUpRunsItsStepsInOrder) {
    Profile stored;
    stored.coins = 777;
    stored.onlineProfile = true;
    stored.loseLiveAtStart = true;
    stored.missionType = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);
    stored.missionId = 3;
    stored.actMissionValue = 12;
    stored.missionEndTimestamp = kNow.AddDays(1);
    StoreProfile(stored);
    DatabaseManager::instance().transactions.coins = 7;
    DatabaseManager::instance().SaveTransactions();
    DatabaseManager::instance().transactions = TransactionsQueue();
    AnalyticsProfile analytics;
    analytics.first5MinutesReported = true;
    StoreAnalyticsProfile(analytics);

    Lines ran;
    auto snapshot = [&ran](const std::string& step) {
        const TransactionsQueue& queue = DatabaseManager::instance().transactions;
        const AnalyticsProfile& flags = AnalyticsProfileManager::instance().profile;
        ran.push_back(
            step + ": profile " + (profile().coins == 777 ? "in" : "-") + ", queue " +
            (queue.coins == 7 ? "in" : "-") + ", repair " +
            (queue.missionState && queue.missionState->actMissionValue == 0 ? "in queue" : "-") +
            ", analytics " + (flags.first5MinutesReported ? "in" : "-") + ", group " +
            (flags.experiment != 0 ? "drawn" : "-") + ", difficulty " +
            (LevelManager::difficultyStats.empty() ? "-" : "in") + ", missions " +
            (MissionsManager::missionsList.missions.empty() ||
                     MissionsManager::rewardsList.sets.empty()
                 ? "-"
                 : "in"));
    };
    services::ScopedService<services::ads::AdService> ads(
        &services::ServiceHub::SetAds,
        std::make_unique<WatchedAds>(*fakes.adService, [&] { snapshot("ads started"); }));
    services::ScopedService<services::analytics::FurtherAnalytics> further(
        &services::ServiceHub::SetFurtherAnalytics,
        std::make_unique<WatchedFurtherAnalytics>([&] { snapshot("further analytics"); }));

    StartApplication();
    snapshot("started");

    EXPECT_EQ(ran, (Lines{"ads started: profile -, queue -, repair -, analytics -, group -, "
                          "difficulty -, missions -",
                          "further analytics: profile in, queue in, repair in queue, analytics "
                          "in, group -, difficulty -, missions -",
                          "started: profile in, queue in, repair in queue, analytics in, group "
                          "drawn, difficulty in, missions in"}));
    EXPECT_TRUE(StoredGroup() == 1 || StoredGroup() == 2);
}

TEST_F(PersistenceObjectTest, ASecondApplicationObjectRemovesItselfAndStartUpRunsOnce) {
    StartApplication();
    runner.Step();
    PersistenceObject* first = PersistenceObject::instance();
    ASSERT_NE(first, nullptr);
    profile().coins = 55;  // a second start-up would read the file again

    engine().scenes().Register("Next", [this](engine::Engine&) { StartApplication(); });
    engine().scenes().LoadScene("Next");
    runner.Step(2);

    EXPECT_EQ(PersistenceObject::instance(), first);
    EXPECT_EQ(profile().coins, 55);
    EXPECT_EQ(fakes.adService->starts().size(), 1u);
    size_t applicationObjects = 0;
    for (const engine::GameObject* root : engine().RootObjects()) {
        applicationObjects += root->GetComponent<PersistenceObject>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(applicationObjects, 1u);
}

TEST_F(PersistenceObjectTest, TheFirstRunEverIsStampedOnItsFirstFrameAndKeptOnLaterRuns) {
    StartApplication();
    EXPECT_TRUE(app().FirstRunEver());
    EXPECT_TRUE(engine::DataFolder::Default().Exists(ProfileFile::kFileName));  // made in step 2
    EXPECT_EQ(StoredProfile().firstRunEverTimestamp, DateTime::MinValue());
    EXPECT_FALSE(app().ReadyToGo());

    runner.Step();
    EXPECT_TRUE(app().ReadyToGo());
    EXPECT_EQ(StoredProfile().firstRunEverTimestamp, kNow);
    EXPECT_EQ(app().levelNumber, 1);
    EXPECT_EQ(app().levelName, "level1");
    ASSERT_TRUE(app().level.has_value());
    EXPECT_EQ(app().level->moves, 20);
    const Lines firstRun = fakes.analytics->Lines("eventAnalytics");
    EXPECT_EQ(std::count(firstRun.begin(), firstRun.end(), "eventAnalytics.customEvent FirstRun"),
              1);

    // A later run of the same installation, a day on.
    fakes.analytics->Clear();
    {
        engine::HeadlessRunner later;
        later.SetWallClock(kNow.AddDays(1));
        testing_support::ResetApplicationState();
        PersistenceObject::CreateObject(later.engine(), {});
        later.Step();
        EXPECT_FALSE(PersistenceObject::instance()->FirstRunEver());
        EXPECT_EQ(StoredProfile().firstRunEverTimestamp, kNow);
    }
    const Lines laterRun = fakes.analytics->Lines("eventAnalytics");
    EXPECT_EQ(std::count(laterRun.begin(), laterRun.end(), "eventAnalytics.customEvent FirstRun"),
              0);
}

// A level left in a loss window costs its life at the next start, down to none; the level
// counts as failed for a running super-gems mission either way, and the extras meant for the
// next level are dropped.
TEST_F(PersistenceObjectTest, APendingLifeLossIsTakenAtStartEvenWithNoLivesLeft) {
    struct Case {
        int lives;
        int livesAfter;
    };
    for (const Case c : {Case{3, 2}, Case{0, 0}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives));
        engine::HeadlessRunner start;
        start.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        Profile stored;
        stored.lives = c.lives;
        stored.loseLiveAtStart = true;
        stored.missionType = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);
        stored.missionId = 3;
        stored.actMissionValue = 12;
        stored.missionEndTimestamp = kNow.AddDays(1);
        stored.addMovesOnNextLevel = {5};
        stored.addBoostersOnNextLevel = {1, 2};
        StoreProfile(stored);

        PersistenceObject::CreateObject(start.engine(), {});
        const Profile after = StoredProfile();
        EXPECT_EQ(after.lives, c.livesAfter);
        EXPECT_FALSE(after.loseLiveAtStart);
        EXPECT_EQ(after.actMissionValue, 0);
        EXPECT_TRUE(after.addMovesOnNextLevel.empty());
        EXPECT_TRUE(after.addBoostersOnNextLevel.empty());
        EXPECT_EQ(after.loseLiveTimestamp, stored.loseLiveTimestamp);
    }
}

TEST_F(PersistenceObjectTest, TheTestGroupIsDrawnOnlyWhileItIsNotSet) {
    struct Case {
        int32_t stored;
        bool drawn;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE("stored group " + std::to_string(c.stored));
        engine::HeadlessRunner start{engine::EngineConfig{kSeed}};
        testing_support::ResetApplicationState();
        AnalyticsProfile stored;
        stored.experiment = c.stored;
        StoreAnalyticsProfile(stored);

        PersistenceObject::CreateObject(start.engine(), {});
        engine::Random fresh(kSeed);
        const int firstDraw = fresh.Range(0, 1001);
        const int expected = c.drawn ? (firstDraw > 500 ? 2 : 1) : c.stored;
        EXPECT_EQ(StoredGroup(), expected);
        // The engine's generator went on by exactly the one draw, or not at all.
        const int next = start.engine().random().Range(0, 1001);
        EXPECT_EQ(next, c.drawn ? fresh.Range(0, 1001) : firstDraw);
    }
}

// The profile's play time counts the foreground only: a pause adds the period that ended,
// once, and never less than nothing.
TEST_F(PersistenceObjectTest, PlayTimeCountsEachForegroundPeriodOnce) {
    struct Step {
        enum Kind { Play, Pause, Resume, ClockBack } kind;
        int seconds = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int playedSeconds;
    };
    const Case cases[] = {
        {"background then foreground",
         {{Step::Play, 100},
          {Step::Pause},
          {Step::Play, 3600},
          {Step::Resume},
          {Step::Play, 50},
          {Step::Pause}},
         150},
        {"a pause delivered twice",
         {{Step::Play, 100}, {Step::Pause}, {Step::Play, 3600}, {Step::Pause}},
         100},
        {"the clock set back an hour",
         {{Step::Play, 10}, {Step::ClockBack, 3600}, {Step::Pause}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TempDataFolder caseFolder;
        engine::HeadlessRunner start;
        start.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        PersistenceObject::CreateObject(start.engine(), {});
        start.Step();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Play:
                    start.AdvanceWallClock(TimeSpan::FromSeconds(step.seconds));
                    break;
                case Step::ClockBack:
                    start.AdvanceWallClock(TimeSpan::FromSeconds(-step.seconds));
                    break;
                case Step::Pause:
                case Step::Resume:
                    start.engine().SetApplicationPaused(step.kind == Step::Pause);
                    break;
            }
        }
        EXPECT_EQ(StoredProfile().realPlayTime, TimeSpan::FromSeconds(c.playedSeconds));
        EXPECT_TRUE(PersistenceObject::instance()->ApplicationPaused());
    }
}

TEST_F(PersistenceObjectTest, ComingBackStartsANewPeriodAndAsksTheSyncToCheckTheServer) {
    StartApplication();
    runner.Step();
    engine().SetApplicationPaused(true);
    DatabaseManager::instance().mustCheckProfileOnServer = false;
    runner.AdvanceWallClock(TimeSpan::FromMinutes(5));
    engine().SetApplicationPaused(false);
    EXPECT_FALSE(app().ApplicationPaused());
    EXPECT_EQ(app().RunTimestamp(), kNow.AddMinutes(5));
    EXPECT_TRUE(DatabaseManager::instance().mustCheckProfileOnServer);
}

// The game may be ended without a word once it is in the background: the pause returns only
// when what every state file was last handed is on the disk, and says so when the disk
// refuses it.
TEST_F(PersistenceObjectTest, ThePauseWaitsUntilEveryStateFileIsOnTheDisk) {
    StartApplication();
    profile().onlineProfile = true;
    engine().CreateObject("Reporter")->AddComponent<CoinReporter>();
    runner.Step();
    runner.AdvanceWallClock(TimeSpan::FromSeconds(90));
    engine().SetApplicationPaused(true);
    EXPECT_EQ(engine::FileWorker::Default().Pending(), 0u);
    // Read past the data folder, which would wait for the worker itself.
    const auto stored = engine::file_access::ReadFile(dataFolder.path() / "profile1.dat");
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(ProfileFile::Read(*stored)->profile.realPlayTime, TimeSpan::FromSeconds(90));
    const auto queue = engine::file_access::ReadFile(dataFolder.path() / "transactions1.dat");
    ASSERT_TRUE(queue.ok()) << queue.error();
    EXPECT_EQ(TransactionsQueueFile::Read(*queue)->queue.coins, 3);

    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    engine().SetApplicationPaused(false);
    std::filesystem::remove(dataFolder.path() / "profile1.dat");
    std::filesystem::create_directories(dataFolder.path() / "profile1.dat" / "inside");
    engine().SetApplicationPaused(true);
    engine::Log::RemoveSink(sink);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(
        errors.back().starts_with("PersistenceObject: going to the background with the "
                                  "game's state not all on the disk: ProfileManager: "
                                  "the profile"))
        << errors.back();
}

// The sync step runs late in the frame: a change that an object made after the application
// object reports in its own update is in the queue file by the end of that frame.
TEST_F(PersistenceObjectTest, TheSyncStepFollowsEveryUpdateOfTheFrame) {
    StartApplication();
    profile().onlineProfile = true;
    engine().CreateObject("Reporter")->AddComponent<CoinReporter>();
    runner.Step();
    EXPECT_FALSE(DatabaseManager::instance().mustSaveTransactions);
    DatabaseManager::instance().transactions = TransactionsQueue();
    DatabaseManager::instance().LoadTransactions();
    EXPECT_EQ(DatabaseManager::instance().transactions.coins, 3);
}

// A level that cannot be loaded leaves the active level whole: its record, name and number
// still belong together, and the caller hears of it.
TEST_F(PersistenceObjectTest, ALevelWithoutAFileLeavesTheActiveLevelAsItWas) {
    StartApplication();
    runner.Step();
    ASSERT_EQ(app().levelNumber, 1);
    const LevelDefinition level1 = *app().level;
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    const bool made = app().SetActiveLevel(999);
    engine::Log::RemoveSink(sink);
    EXPECT_FALSE(made);
    EXPECT_EQ(app().levelNumber, 1);
    EXPECT_EQ(app().levelName, "level1");
    ASSERT_TRUE(app().level.has_value());
    EXPECT_EQ(*app().level, level1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("level999"), std::string::npos) << errors[0];

    EXPECT_TRUE(app().SetActiveLevel(2));
    EXPECT_EQ(app().levelNumber, 2);
    EXPECT_EQ(app().levelName, "level2");
}

}  // namespace
