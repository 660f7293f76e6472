/*
 * Follows the DatabaseManager's queue of unsent changes between memory and disk. An event changes
 * the queue and marks it, Update writes a marked queue to the file once, and LoadTransactions
 * brings it back at the next start, with anything that was in flight made pending again. The
 * manager is a singleton that works on the shared profile and the default data folder, so the
 * fixture resets the first two and gives each test a temporary folder. The tests read the file
 * directly, so they see what really reached the disk.
 */
#include "app/sync/DatabaseManager.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/platform/Log.h"
#include "tests/app/sync/QueueStreams.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::Log;

class DatabaseManagerTest : public ::testing::Test {
protected:
    // The profile is cleared first and then set online, because events are dropped while it is
    // offline. The sink comes last, so lines from the reset do not count in logged.
    DatabaseManagerTest() {
        Log::SetStderrEnabled(false);
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.onlineProfile = true;
        testing_support::ResetSyncManager();
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            // Only the manager's own lines are kept, with the level in front, so a test can tell
            // an Info line from an Error.
            if (text.starts_with("DatabaseManager: ")) {
                logged.push_back(std::string(Log::LevelName(level)) + " " + std::string(text));
            }
        });
    }
    // The logging switch is static and would stay on for later tests. The sink captures this
    // fixture and must be removed before it goes.
    ~DatabaseManagerTest() override {
        DatabaseManager::logingEnabled = false;
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        ProfileManager::instance().ClearProfile();
    }

    static engine::DataFolder& Folder() { return engine::DataFolder::Default(); }
    // A failed read is recorded as a test failure and gives an empty vector, so the caller goes on
    // instead of touching a missing value.
    static std::vector<uint8_t> FileBytes() {
        const auto bytes = Folder().Read(TransactionsQueueFile::kFileName);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }
    static TransactionsQueue StoredQueue() { return queue_test::ReadOk(FileBytes()).queue; }
    // The assertion inside ends only this helper; the calling test carries on after a failed
    // write.
    static void PutFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(Folder().WriteAtomic(TransactionsQueueFile::kFileName, bytes).ok());
    }

    // Declared ahead of the runner, so the temporary folder is there before the engine starts and
    // is removed after it has gone.
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    DatabaseManager& sync = DatabaseManager::instance();
    std::vector<std::string> logged;  // "<level> <line>"
    int sink = 0;
};

TEST_F(DatabaseManagerTest, EachReportQueuesAndMarksOnlyWhileTheProfileIsOnline) {
    // The same event is made twice, once through the manager and once on a bare queue; the two
    // queues must end up equal.
    struct Case {
        const char* name;
        std::function<void(DatabaseManager&)> report;
        std::function<void(TransactionsQueue&)> expected;
    };
    const std::array<int32_t, 3> rewards{1, 2, 3};
    const std::array<int32_t, 3> thresholds{5, 10, 15};
    const DateTime end(2024, 3, 8, 12, 0, 0, engine::DateTimeKind::Local);
    const std::vector<Case> cases = {
        {"delta", [](DatabaseManager& m) { m.DeltaEvent(TQD::POWERUP4, -2); },
         [](TransactionsQueue& q) { q.powerup4 = -2; }},
        {"progression", [](DatabaseManager& m) { m.ProgressionEvent(TQP::LEVEL, 18); },
         [](TransactionsQueue& q) { q.levels = {18}; }},
        {"daily reward", [](DatabaseManager& m) { m.DaylyRewardStateEvent(3, 1, 500, 600); },
         [](TransactionsQueue& q) { q.DaylyRewardStateEvent(3, 1, 500, 600); }},
        {"mission",
         [&](DatabaseManager& m) { m.MissionStateEvent(4, 2, rewards, thresholds, 7, end, false); },
         [&](TransactionsQueue& q) {
             q.MissionStateEvent(4, 2, rewards, thresholds, 7, end, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool online : {false, true}) {
            ProfileManager::instance().profile.onlineProfile = online;
            // Both the queue and its mark are set back, since the manager keeps them from one
            // round to the next. In the offline round the expected queue stays blank and the mark
            // must stay down.
            sync.transactions = TransactionsQueue();
            sync.mustSaveTransactions = false;
            c.report(sync);
            TransactionsQueue expected;
            if (online) {
                c.expected(expected);
            }
            EXPECT_EQ(sync.transactions, expected) << "online " << online;
            EXPECT_EQ(sync.mustSaveTransactions, online);
        }
    }
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty vector.
    EXPECT_TRUE(logged.empty()) << "the sync's own lines stay off: " << logged.front();
}

TEST_F(DatabaseManagerTest, SwitchedOnTheSyncTellsTheLogWhatItQueuedSavedAndLoaded) {
    DatabaseManager::logingEnabled = true;
    sync.DeltaEvent(TQD::REMOVEADS, 1);
    sync.ProgressionEvent(TQP::MONSTER, 3);
    sync.DaylyRewardStateEvent(4, 2, 638'400'000'000'000'000, 0);
    sync.MissionStateEvent(4, 11, std::array<int32_t, 3>{4, 5, 6},
                           std::array<int32_t, 3>{10, 20, 30}, 13,
                           DateTime(2024, 3, 8, 12, 0, 0, engine::DateTimeKind::Local), false);
    // A recognisable stamp: the save and the load line both show it in brackets, which proves that
    // it went through the file.
    sync.transactions.timestamp = 77;
    sync.Update();
    sync.LoadTransactions();
    DatabaseManager::logingEnabled = false;
    // Made after the switch is off, so this event must add no line to the six expected ones.
    sync.DeltaEvent(TQD::COINS, 1);

    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Info DatabaseManager: delta event REMOVEADS 1",
                          "Info DatabaseManager: delta event MONSTER 3",
                          "Info DatabaseManager: dayly reward state event  4 2 638400000000000000",
                          "Info DatabaseManager: mission state event 4 11 4,5,6 10,20,30 13 "
                          "2024-03-08 12:00:00 False",
                          "Info DatabaseManager: save transactions (77)",
                          "Info DatabaseManager: load transactions (77)",
                      }));
}

TEST_F(DatabaseManagerTest, TheStepWritesAMarkedQueueOnceWhateverHoldsTheRequestsBack) {
    struct Case {
        const char* name;
        std::function<void(DatabaseManager&)> hold;
    };
    const std::vector<Case> cases = {
        {"nothing", [](DatabaseManager&) {}},
        {"busy", [](DatabaseManager& m) { m.busy = true; }},
        {"locked for the run", [](DatabaseManager& m) { m.lockedForSession = true; }},
        {"locked for a while", [](DatabaseManager& m) { m.LockForTime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the hold of the previous round, and also puts a blank queue file back, since each
        // round ends with the file deleted.
        testing_support::ResetSyncManager();
        c.hold(sync);
        sync.DeltaEvent(TQD::COINS, 5);
        sync.ProgressionEvent(TQP::MONSTER, 3);
        EXPECT_EQ(StoredQueue(), TransactionsQueue()) << "nothing is written before the step";

        // One step writes both events together. The holds stop requests to the server, not this
        // local save, so progress is kept in all four cases.
        sync.Update();
        EXPECT_FALSE(sync.mustSaveTransactions);
        EXPECT_EQ(StoredQueue(), sync.transactions);
        EXPECT_EQ(StoredQueue().coins, 5);

        // Unmarked, the step leaves the file alone.
        ASSERT_TRUE(Folder().Delete(TransactionsQueueFile::kFileName).ok());
        // With the file deleted, any write would bring it back, so its absence proves that the
        // step did nothing.
        sync.Update();
        EXPECT_FALSE(Folder().Exists(TransactionsQueueFile::kFileName));
    }
}

TEST_F(DatabaseManagerTest, LocksHoldForThirtySecondsOfRealTimeOrForTheRun) {
    // Minus one stands for no timed lock.
    EXPECT_EQ(sync.lockedForTime, -1.0f);
    runner.Step(90);
    sync.LockForTime();
    const double now = runner.engine().time().realtimeSinceStartup();
    // The field holds the moment the lock ends, not how long it lasts: a lock taken at 1.5 seconds
    // reads 31.5. It is stored as a float, so the sum is narrowed before the comparison.
    EXPECT_FLOAT_EQ(sync.lockedForTime, static_cast<float>(now + 30.0));
    EXPECT_FALSE(sync.lockedForSession);
    sync.LockForSession();
    EXPECT_TRUE(sync.lockedForSession);
}

// Stands outside the fixture so that the service fakes are in place before the engine starts. The
// lock belongs to the singleton, so its old value is put back before the result is checked.
TEST(DatabaseManagerLockTest, LockingForTheRunIsReportedToTheAnalytics) {
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
    const bool wasLocked = DatabaseManager::instance().lockedForSession;
    DatabaseManager::instance().LockForSession();
    DatabaseManager::instance().lockedForSession = wasLocked;
    EXPECT_EQ(fakes.analytics->Lines("eventAnalytics"),
              (std::vector<std::string>{"eventAnalytics.customEvent DatabaseSessionLock"}));
}

TEST_F(DatabaseManagerTest, WithoutAFileANewQueueIsSavedAndThatIsAFirstStart) {
    ASSERT_TRUE(Folder().Delete(TransactionsQueueFile::kFileName).ok());
    // Memory is filled beforehand, so the blank queue after the load can only come from the load
    // itself.
    sync.transactions = queue_test::Filled();
    // True means that no file was found. The blank queue is written at once, so the next load
    // finds a file and returns false.
    EXPECT_TRUE(sync.LoadTransactions());
    EXPECT_EQ(sync.transactions, TransactionsQueue());
    EXPECT_EQ(StoredQueue(), TransactionsQueue());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Info DatabaseManager: no queue file yet; a new queue begins");

    // The next start reads it back.
    EXPECT_FALSE(sync.LoadTransactions());
    EXPECT_EQ(sync.transactions, TransactionsQueue());
}

TEST_F(DatabaseManagerTest, ARequestInFlightWhenTheGameEndedIsPendingAgainAndRewrittenAtLoad) {
    TransactionsQueue stored = queue_test::Filled();
    // The expected queue is a copy in which the request amounts have been put back among the
    // pending ones, as the load should do.
    const TransactionsQueue expected = [&] {
        TransactionsQueue q = stored;
        q.RestoreFromRequest();
        return q;
    }();
    // A fixed number for the restored coins, so the expectation does not rest on
    // RestoreFromRequest alone.
    ASSERT_EQ(expected.coins, 37);
    PutFile(queue_test::StreamOf(stored));

    EXPECT_FALSE(sync.LoadTransactions());
    EXPECT_EQ(sync.transactions, expected);
    EXPECT_FALSE(sync.transactions.AnyTransactionsInRequest());
    EXPECT_EQ(StoredQueue(), expected) << "written back before anything is sent";
    // The load has already written the restored queue, so no further save is due at the next step.
    EXPECT_FALSE(sync.mustSaveTransactions);

    // Nothing in flight: loaded as it is, and the file is not touched.
    stored.ClearRequest();
    // The stream is given extra lists here. Comparing bytes and not just queues shows whether the
    // file was left alone by the load, and whether a later save keeps those lists.
    const std::vector<uint8_t> bytes = queue_test::StreamOf(stored, {{3, 16, 70}, {0, 128, 12}});
    PutFile(bytes);
    EXPECT_FALSE(sync.LoadTransactions());
    EXPECT_EQ(sync.transactions, stored);
    EXPECT_EQ(FileBytes(), bytes);
    ASSERT_TRUE(sync.SaveTransactions());
    EXPECT_EQ(FileBytes(), bytes) << "saved unchanged: the same bytes, lists and all";
}

TEST_F(DatabaseManagerTest, AnUnreadableFileIsLoggedAsAnErrorAndANewQueueIsSaved) {
    const std::vector<uint8_t> whole = queue_test::StreamOf(queue_test::Filled());
    // Four kinds of damage: bytes that are no queue, an empty file, a stream cut after 300 bytes,
    // and a well-formed stream that lacks one field.
    const std::vector<std::vector<uint8_t>> damaged = {
        {'n', 'o', 't', ' ', 'a', ' ', 'q', 'u', 'e', 'u', 'e'},
        {},
        std::vector<uint8_t>(whole.begin(), whole.begin() + 300),
        queue_test::EditedStream(queue_test::Filled(),
                                 [](profile_test::Edit& e) { e.Remove("timestamp"); }),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        // Each round must produce exactly one line of its own, so the earlier ones are dropped.
        logged.clear();
        PutFile(damaged[i]);
        sync.transactions = queue_test::Filled();

        // A damaged file is not a first start, so the result is false although the player's queue
        // begins anew.
        EXPECT_FALSE(sync.LoadTransactions()) << "there was a file";
        EXPECT_EQ(sync.transactions, TransactionsQueue());
        // The blank queue also replaces the damaged file, so the next load has something readable.
        EXPECT_EQ(StoredQueue(), TransactionsQueue());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_TRUE(logged[0].starts_with("Error DatabaseManager: the queue file cannot be read ("))
            << logged[0];
    }
}

TEST_F(DatabaseManagerTest, AFailedSaveIsLoggedAndReported) {
    // A data folder that cannot be made: its path is taken by a file.
    const fs::path blocked = folder.path() / "blocked";
    std::ofstream(blocked) << "x";
    // A folder cannot be created where a file already stands, so the save must fail. The default
    // data folder is shared, so its root is set back right after the attempt.
    Folder().SetRoot(blocked);
    sync.DeltaEvent(TQD::MANA, 1);
    EXPECT_FALSE(sync.SaveTransactions());
    Folder().SetRoot(folder.path());

    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].starts_with("Error DatabaseManager: cannot save the queue")) << logged[0];
}

// Before a request carries the queue, the queue must be on the disk: the one call for it says
// whether it is.
TEST_F(DatabaseManagerTest, SavingDurablyBeforeARequestSaysWhetherTheQueueIsOnTheDisk) {
    fs::remove(folder.path() / "transactions1.dat");
    // A folder with something in it now takes the place of the queue file, so the final
    // replacement cannot succeed.
    fs::create_directories(folder.path() / "transactions1.dat" / "inside");
    sync.DeltaEvent(TQD::COINS, 30);
    // Moves the 30 coins from the pending field to coinsInRequest, the state the file must hold
    // before a request goes out.
    sync.transactions.MoveToRequest();
    // The failure comes back as a status with its reason, so the caller can decide not to send.
    const engine::Status refused = sync.SaveTransactionsDurably();
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().starts_with("DatabaseManager: the queue: cannot replace"))
        << refused.error();
    // The mark is down even after the refusal, and Update writes only a marked queue, so the
    // returned status is what tells the caller that the disk lacks this state.
    EXPECT_FALSE(sync.mustSaveTransactions);

    fs::remove_all(folder.path() / "transactions1.dat");
    ASSERT_TRUE(sync.SaveTransactionsDurably());
    // Reads by the full path instead of through the data folder, to check the file itself.
    const auto stored = engine::file_access::ReadFile(folder.path() / "transactions1.dat");
    ASSERT_TRUE(stored.ok()) << stored.error();
    EXPECT_EQ(queue_test::ReadOk(*stored).queue.coinsInRequest, 30);
}

}  // namespace
