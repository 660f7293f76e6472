#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/FileWorker.h"
#include "tests/app/sync/SyncFixture.h"

namespace {

using namespace sync_test;
using Names = std::vector<std::string>;

class SyncDriverTest : public SyncFixture {
public:
    // The names of the calls made since `from`.
    Names CallsSince(size_t from) const {
        const Names all = backend->CallNames();
        return Names(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    // The driver as a new run starts it, over the queue file and Ann's online profile as they
    // are.
    void NewRun() {
        testing_support::ResetSyncManager();
        fakes.analytics->Clear();
    }
    // A device that has never synced, with Ann's new profile online, and no profile of hers on
    // the server.
    void FreshStart() {
        ASSERT_TRUE(engine::DataFolder::Default().Delete(TransactionsQueueFile::kFileName).ok());
        NewRun();
        ProfileManager::instance().ClearProfile();
        profile().onlineProfile = true;
        profile().onlineProfileId = Ann();
        backend->server().RemoveProfile(Ann());
    }
    int SessionLocksReported() const {
        int count = 0;
        for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
            count += line.find("DatabaseSessionLock") != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The server and the device agree on Ann's profile: nothing to check.
    void InStep() {
        queue().timestamp = PutOnServer(ProfileData());
        sync.mustCheckProfileOnServer = false;
    }
};

TEST_F(SyncDriverTest, WithoutAReadyBackendAndASignedInUserTheStepOnlyWritesTheQueue) {
    struct Case {
        const char* name;
        std::function<void(SyncDriverTest&)> setup;
    };
    const std::vector<Case> cases = {
        {"not ready", [](SyncDriverTest&) { FirebaseManager::instance().ready = false; }},
        {"nobody signed in",
         [](SyncDriverTest& t) {
             t.backend->SetSignedIn(std::nullopt);
             FirebaseManager::instance().SetForTests(true, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        c.setup(*this);
        sync.DeltaEvent(TQD::COINS, 5);
        runner.Step(30);
        EXPECT_TRUE(backend->calls().empty());
        const auto stored = engine::DataFolder::Default().Read(TransactionsQueueFile::kFileName);
        ASSERT_TRUE(stored.ok());
        EXPECT_EQ(TransactionsQueueFile::Read(*stored).value().queue.coins, 5);
    }
}

// Reports made in one frame are written once and sent by one chain; what comes while that
// chain waits for its reply waits for the next chain.
TEST_F(SyncDriverTest, TwoChangesInOneFrameAreOneWriteAndOneCheckAndOneCallIsEverOut) {
    InStep();
    DatabaseManager::logingEnabled = true;
    profile().levelStats[3].passed = true;
    sync.DeltaEvent(TQD::COINS, 5);
    sync.ProgressionEvent(TQP::LEVEL, 3);
    runner.Step();
    const auto writes = [this] {
        return std::count_if(logged.begin(), logged.end(), [](const std::string& l) {
            return l.starts_with("save transactions");
        });
    };
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(backend->CallNames(), Names{"IsValidProfile"});

    backend->HoldNext("UpdateProfile");
    runner.Step(3);
    EXPECT_EQ(backend->CallNames(), (Names{"IsValidProfile", "UpdateProfile"}));
    sync.DeltaEvent(TQD::MANA, 7);
    runner.Step(120);
    EXPECT_EQ(backend->calls().size(), 2u) << "nothing more while the update waits";
    EXPECT_TRUE(sync.busy);

    backend->ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(),
              (Names{"IsValidProfile", "UpdateProfile", "IsValidProfile", "UpdateProfile"}));
    EXPECT_EQ(ServerProfile().at("coins"), 105);
    EXPECT_EQ(ServerProfile().at("mana"), 207);
    EXPECT_EQ(backend->server().Download(Ann()).at("levelsData").at("L_3").at("PS"), true);
    EXPECT_FALSE(queue().IsAnyFieldsToSend());
    EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(Ann()));
}

// The server's stamp against the queue's decides what goes which way.
TEST_F(SyncDriverTest, TheTimestampsDecideTheDirection) {
    struct Case {
        const char* name;
        std::function<void(SyncDriverTest&)> setup;
        Names calls;
        int deviceCoins;
        int serverCoins;
    };
    const std::vector<Case> cases = {
        {"none on the device against the server's: download and merge",
         [](SyncDriverTest& t) { t.PutOnServer(t.ProfileData(300)); },
         {"IsValidProfile", "DownloadProfile"},
         300,
         300},
        {"equal, nothing pending: nothing to do",
         [](SyncDriverTest& t) { queue().timestamp = t.PutOnServer(t.ProfileData(300)); },
         {"IsValidProfile"},
         100,
         300},
        {"equal with pending values: they go up",
         [](SyncDriverTest& t) {
             t.InStep();
             t.sync.DeltaEvent(TQD::COINS, 5);
         },
         {"IsValidProfile", "UpdateProfile"},
         100,
         105},
        {"the server newer: download, send, then merge with the deltas added",
         [](SyncDriverTest& t) {
             t.InStep();
             t.SecondDeviceUpdates({{"coins", 200}});
             t.sync.DeltaEvent(TQD::COINS, 5);
         },
         {"IsValidProfile", "IsValidProfile", "DownloadProfile", "UpdateProfile"},
         305,
         305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        const size_t from = backend->calls().size();
        c.setup(*this);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(CallsSince(from), c.calls);
        EXPECT_EQ(profile().coins, c.deviceCoins);
        EXPECT_EQ(ServerProfile().at("coins"), c.serverCoins);
        EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(Ann()));
        EXPECT_FALSE(queue().IsAnyFieldsToSend());
        EXPECT_FALSE(queue().AnyTransactionsInRequest());
        EXPECT_FALSE(sync.mustCheckProfileOnServer);
    }
}

// Reports that come while the download's update is out are added by the merge as well: the
// server has not heard of them yet, and they go up with the next update.
TEST_F(SyncDriverTest, ReportsMadeWhileTheUpdateBeforeAMergeIsOutAreKept) {
    InStep();
    SecondDeviceUpdates({{"coins", 200}, {"powerup2", 4}});
    sync.mustCheckProfileOnServer = true;
    sync.DeltaEvent(TQD::COINS, 5);
    backend->HoldNext("UpdateProfile");
    runner.Step(10);
    ASSERT_EQ(backend->CallNames(), (Names{"IsValidProfile", "DownloadProfile", "UpdateProfile"}));
    sync.DeltaEvent(TQD::COINS, 20);
    sync.DeltaEvent(TQD::POWERUP2, -1);
    backend->ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(profile().coins, 325) << "300 downloaded, 5 sent, 20 pending";
    EXPECT_EQ(profile().powerups[1], 6) << "7 downloaded, 1 used since";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ServerProfile().at("coins"), 325);
    EXPECT_EQ(ServerProfile().at("powerup2"), 6);
}

// Another device changes the server after this one's check found it newer: the download
// brings that change down too.
TEST_F(SyncDriverTest, AChangeOfASecondDeviceBetweenTheCheckAndTheDownloadIsMerged) {
    InStep();
    SecondDeviceUpdates({{"mana", 50}});
    sync.mustCheckProfileOnServer = true;
    backend->BeforeNext("DownloadProfile", [this] { SecondDeviceUpdates({{"mana", 30}}); });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(profile().mana, 280);
    EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(Ann()));
}

// Another device stores a change while this one's update is on its way (after the check that
// found the two equal, or after the download): the update's reply says the record moved on, so
// the device does not take the new stamp as its own but downloads the record, and ends up with
// the other device's change as well as its own.
TEST_F(SyncDriverTest, AChangeOfASecondDeviceJustBeforeTheUpdateIsDownloadedAfterIt) {
    struct Case {
        const char* name;
        bool serverNewerFirst;
    };
    for (const Case c : {Case{"after the check found them equal", false},
                         Case{"after the download before the merge", true}}) {
        SCOPED_TRACE(c.name);
        FreshStart();
        InStep();
        if (c.serverNewerFirst) {
            SecondDeviceUpdates({{"mana", 50}});
            sync.mustCheckProfileOnServer = true;
        }
        sync.DeltaEvent(TQD::COINS, 5);
        backend->BeforeNext("UpdateProfile", [this] { SecondDeviceUpdates({{"coins", 40}}); });
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(ServerProfile().at("coins"), 145);
        EXPECT_EQ(profile().coins, 145) << "the other device's 40 came down";
        EXPECT_EQ(profile().mana, c.serverNewerFirst ? 250 : 200);
        EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(Ann()));
        EXPECT_FALSE(sync.mustCheckProfileOnServer);
        EXPECT_EQ(backend->CallNames().back(), "DownloadProfile");
    }
}

// With no profile on the server the whole one goes up, pending values in it, and they are not
// sent again afterwards.
TEST_F(SyncDriverTest, WithoutAProfileOnTheServerTheWholeOneGoesUpOnce) {
    profile().coins = 77;
    profile().levelStats[2].passed = true;
    sync.DeltaEvent(TQD::COINS, 5);
    sync.ProgressionEvent(TQP::LEVEL, 2);
    ASSERT_TRUE(Settle());
    runner.Step(120);
    EXPECT_EQ(backend->CallNames(), (Names{"IsValidProfile", "AddNewProfile"}));
    EXPECT_EQ(ServerProfile().at("coins"), 77);
    EXPECT_EQ(backend->server().Download(Ann()).at("levelsData").size(), 1u);
    EXPECT_FALSE(queue().IsAnyFieldsToSend());
    EXPECT_FALSE(queue().AnyTransactionsInRequest());
    EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(Ann()));

    // The update chain that finds no profile hands over to the check, which uploads it.
    backend->server().RemoveProfile(Ann());
    sync.DeltaEvent(TQD::MANA, 3);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(), (Names{"IsValidProfile", "AddNewProfile", "IsValidProfile",
                                           "IsValidProfile", "AddNewProfile"}));
}

// A faulted update puts its values back among the pending ones and holds every call back for
// 30 s of real time; then the update goes out again.
TEST_F(SyncDriverTest, AFaultedUpdatePutsTheValuesBackAndWaitsThirtySeconds) {
    InStep();
    sync.DeltaEvent(TQD::COINS, 30);
    backend->FaultNext("UpdateProfile", "connection refused");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(), (Names{"IsValidProfile", "UpdateProfile"}));
    EXPECT_EQ(queue().coins, 30);
    EXPECT_FALSE(queue().AnyTransactionsInRequest());
    EXPECT_FALSE(sync.lockedForSession);

    sync.DeltaEvent(TQD::COINS, 10);
    runner.Step(29 * 60);
    EXPECT_EQ(backend->calls().size(), 2u) << "held back for 30 s";
    runner.Step(2 * 60);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(),
              (Names{"IsValidProfile", "UpdateProfile", "IsValidProfile", "UpdateProfile"}));
    EXPECT_EQ(ServerProfile().at("coins"), 140);
    EXPECT_FALSE(queue().IsAnyFieldsToSend());
}

// A cancelled call takes no lock: its chain starts again on the next frame, values restored.
TEST_F(SyncDriverTest, ACancelledCallIsTriedAgainOnTheNextFrameWithoutALock) {
    struct Case {
        const char* function;
        std::function<void(SyncDriverTest&)> setup;
    };
    const std::vector<Case> cases = {
        {"IsValidProfile",
         [](SyncDriverTest& t) {
             t.InStep();
             t.sync.mustCheckProfileOnServer = true;
         }},
        {"AddNewProfile", [](SyncDriverTest& t) { t.sync.DeltaEvent(TQD::COINS, 5); }},
        {"UpdateProfile",
         [](SyncDriverTest& t) {
             t.InStep();
             t.sync.DeltaEvent(TQD::COINS, 5);
         }},
        {"DownloadProfile", [](SyncDriverTest& t) { t.PutOnServer(t.ProfileData(300)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        FreshStart();
        c.setup(*this);
        const size_t from = backend->calls().size();
        backend->CancelNext(c.function);
        const int before = backend->CountOf(c.function);
        ASSERT_TRUE(runner.RunUntil([&] { return backend->CountOf(c.function) > before; }, 10));
        const size_t cancelled = backend->calls().size();
        runner.Step();  // the reply, then the step on the same frame
        EXPECT_EQ(CallsSince(cancelled), Names{"IsValidProfile"}) << "tried again at once";
        EXPECT_EQ(sync.lockedForTime, -1.0f);
        EXPECT_FALSE(sync.lockedForSession);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(queue().IsAnyFieldsToSend());
        EXPECT_GT(backend->calls().size(), from);
    }
}

// A reply that does not read stops the sync for the rest of the run, reported once; nothing
// is merged, and values that were on their way are pending again.
TEST_F(SyncDriverTest, AnUnreadableReplyLocksTheSyncForTheRun) {
    struct Case {
        const char* function;
        std::function<void(SyncDriverTest&)> setup;
        int pendingCoins;
    };
    const std::vector<Case> cases = {
        {"IsValidProfile", [](SyncDriverTest& t) { t.PutOnServer(t.ProfileData(300)); }, 0},
        {"AddNewProfile", [](SyncDriverTest& t) { t.sync.DeltaEvent(TQD::COINS, 5); }, 5},
        {"UpdateProfile",
         [](SyncDriverTest& t) {
             t.InStep();
             t.sync.DeltaEvent(TQD::COINS, 5);
         },
         5},
        {"DownloadProfile", [](SyncDriverTest& t) { t.PutOnServer(t.ProfileData(300)); }, 0},
    };
    for (const Case& c : cases) {
        auto replies = FakeBackendService::MalformedReplies(c.function);
        replies.push_back({"a body that is no reply", nullptr});
        for (const auto& [what, reply] : replies) {
            SCOPED_TRACE(std::string(c.function) + ": " + what);
            FreshStart();
            c.setup(*this);
            if (reply.is_null()) {
                backend->UnreadableNext(c.function);
            } else {
                backend->ReplyNext(c.function, reply);
            }
            const size_t from = backend->calls().size();
            ASSERT_TRUE(Settle());
            sync.DeltaEvent(TQD::MANA, 1);
            runner.Step(120);
            EXPECT_TRUE(sync.lockedForSession);
            EXPECT_EQ(CallsSince(from).back(), c.function) << "nothing after it";
            EXPECT_EQ(SessionLocksReported(), 1);
            EXPECT_EQ(profile().coins, 100) << "nothing merged";
            EXPECT_EQ(queue().coins, c.pendingCoins);
            EXPECT_FALSE(queue().AnyTransactionsInRequest());
        }
    }
}

TEST_F(SyncDriverTest, ATextSaveTimestampLocksTheSyncForTheRunAndIsReportedOnce) {
    PutOnServer(ProfileData(300));
    backend->ReplyNext("IsValidProfile", {{"isValidProfile", true}, {"saveTimestamp", "7"}});
    ASSERT_TRUE(Settle());
    sync.DeltaEvent(TQD::COINS, 5);
    sync.mustCheckProfileOnServer = true;
    runner.Step(31 * 60);
    EXPECT_EQ(backend->CallNames(), Names{"IsValidProfile"});
    EXPECT_TRUE(sync.lockedForSession);
    EXPECT_EQ(SessionLocksReported(), 1);
    EXPECT_EQ(profile().coins, 100);
}

// The game killed after the server stored an update and before its reply came: the request
// copy is in the file, so the next run puts it back among the pending values and sends it
// again (the server then counts it twice, which the protocol cannot tell apart).
TEST_F(SyncDriverTest, KilledBeforeTheUpdatesReplyTheNextRunSendsItAgain) {
    InStep();
    sync.DeltaEvent(TQD::COINS, 40);
    backend->DropNext("UpdateProfile");
    runner.Step(10);
    ASSERT_EQ(backend->CallNames(), (Names{"IsValidProfile", "UpdateProfile"}));
    EXPECT_EQ(backend->server().Sum(Ann(), "coins"), 140);

    backend->ForgetUnanswered();
    NewRun();
    EXPECT_EQ(queue().coins, 40) << "restored at load";
    EXPECT_FALSE(queue().AnyTransactionsInRequest());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(), (Names{"IsValidProfile", "UpdateProfile", "IsValidProfile",
                                           "DownloadProfile", "UpdateProfile"}));
    EXPECT_EQ(backend->calls().back().data.at("profileData"), (json{{"coins", 40}}));
    EXPECT_EQ(backend->server().Sum(Ann(), "coins"), 180);
    EXPECT_EQ(profile().coins, 180) << "the merge adds the resent delta to the download";
}

// The queue must be on the disk before its request copy goes out; when it cannot be, nothing
// is sent, the values stay pending and the sync waits a while.
TEST_F(SyncDriverTest, NothingIsSentWhileTheQueueCannotReachTheDisk) {
    namespace fs = std::filesystem;
    InStep();
    // The new queue's own write first, so that it cannot land after the way is blocked.
    ASSERT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
    fs::remove(folder.path() / "transactions1.dat");
    fs::create_directories(folder.path() / "transactions1.dat" / "inside");
    sync.DeltaEvent(TQD::COINS, 5);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(backend->CallNames(), Names{"IsValidProfile"});
    EXPECT_EQ(queue().coins, 5);
    EXPECT_GT(sync.lockedForTime, 0.0f);
    fs::remove_all(folder.path() / "transactions1.dat");
}

// A disconnect or an account switch lets the chain under way go: its reply, when it comes,
// changes nothing, and nothing new starts before it came.
TEST_F(SyncDriverTest, AReplyOfAnOlderGenerationChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(SyncDriverTest&)> cut;
        bool online;
    };
    const std::vector<Case> cases = {
        {"a disconnect", [](SyncDriverTest& t) { t.sync.Disconnect(); }, false},
        {"another account", [](SyncDriverTest& t) { t.sync.ProcessAuthentication(kBo.userId); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshStart();
        backend->SetSignedIn(kAnn);
        InStep();
        sync.DeltaEvent(TQD::COINS, 5);
        backend->HoldNext("UpdateProfile");
        runner.Step(5);
        ASSERT_EQ(backend->CallNames().back(), "UpdateProfile");
        const size_t from = backend->calls().size();
        const int64_t stampBefore = queue().timestamp;

        c.cut(*this);
        EXPECT_FALSE(sync.busy) << "let go at once";
        EXPECT_EQ(profile().onlineProfile, c.online);
        runner.Step(30);
        EXPECT_EQ(backend->calls().size(), from) << "nothing while the old reply is out";

        backend->ReleaseHeld();
        runner.Step();
        EXPECT_EQ(queue().timestamp, c.online ? stampBefore : 0) << "the reply changed nothing";
        EXPECT_FALSE(queue().IsAnyFieldsToSend());
        EXPECT_FALSE(queue().AnyTransactionsInRequest());
        Settle();
    }
}

// Each failure is logged by the call that failed and then by the step of the chain it ended.
TEST_F(SyncDriverTest, SwitchedOnTheSyncTellsTheLogHowEachCallFailed) {
    struct Case {
        const char* function;
        std::function<void(SyncDriverTest&)> setup;
        const char* what;
        const char* tag;
    };
    const auto check = [](SyncDriverTest& t) { t.PutOnServer(t.ProfileData()); };
    const auto update = [](SyncDriverTest& t) {
        t.InStep();
        t.sync.DeltaEvent(TQD::COINS, 5);
    };
    const auto beforeMerge = [](SyncDriverTest& t) {
        t.InStep();
        t.SecondDeviceUpdates({{"coins", 1}});
        t.sync.mustCheckProfileOnServer = true;
        t.sync.DeltaEvent(TQD::COINS, 5);
    };
    const std::vector<Case> cases = {
        {"IsValidProfile", check, "RequestValidProfile task", "error12"},
        {"IsValidProfile", update, "RequestValidProfile task", "error44"},
        {"AddNewProfile", [](SyncDriverTest&) {}, "error when uploading whole profile - task",
         "error11"},
        {"UpdateProfile", update, "error when update profile - task", "error22"},
        {"UpdateProfile", beforeMerge, "error when update profile - task", "error55"},
        {"DownloadProfile", check, "error when download profile - task", "error33"},
    };
    for (const Case& c : cases) {
        for (const char* how : {"canceled", "faulted", "invalid"}) {
            SCOPED_TRACE(std::string(c.tag) + " " + how);
            FreshStart();
            c.setup(*this);
            const std::string kind = how;
            if (kind == "canceled") {
                backend->CancelNext(c.function);
            } else if (kind == "faulted") {
                backend->FaultNext(c.function, "boom");
            } else {
                backend->ReplyNext(c.function, json::array());
            }
            DatabaseManager::logingEnabled = true;
            logged.clear();
            const int before = backend->CountOf(c.function);
            ASSERT_TRUE(runner.RunUntil([&] { return backend->CountOf(c.function) > before; }, 10));
            runner.Step();
            DatabaseManager::logingEnabled = false;
            std::string failure = std::string(c.what) + " " + kind;
            if (kind == "faulted") {
                failure += ": boom";
            } else if (kind == "invalid") {
                failure = std::string(c.function) == "IsValidProfile"
                              ? "RequestValidProfile result invalid data: the reply is not a "
                                "dictionary"
                              : std::string(c.what).substr(0, std::string(c.what).size() - 4) +
                                    "invalid data: the reply is not a dictionary";
            }
            const auto at = std::find(logged.begin(), logged.end(), failure);
            ASSERT_NE(at, logged.end()) << failure << " in: " << ::testing::PrintToString(logged);
            ASSERT_NE(at + 1, logged.end());
            EXPECT_EQ(*(at + 1), c.tag);
            Settle();
        }
    }
}

TEST_F(SyncDriverTest, SwitchedOnTheSyncTellsTheLogEachStepOfAChain) {
    InStep();
    SecondDeviceUpdates({{"coins", 200}});
    sync.mustCheckProfileOnServer = true;
    sync.DeltaEvent(TQD::COINS, 5);
    DatabaseManager::logingEnabled = true;
    ASSERT_TRUE(Settle());
    const int64_t stamp = queue().timestamp;
    EXPECT_EQ(logged, (Names{
                          "save transactions (1)",
                          "check if valid profile is on server",
                          "valid profile found on server",
                          "profile on server is newer than on device",
                          "profile downloading success",
                          "but must send transactions before merge",
                          "save transactions (1)",
                          R"({"levelsData":{},"maxLevel":0,"profileData":{"coins":5}})",
                          "updateing part of profile before success",
                          "save transactions (" + std::to_string(stamp) + ")",
                      }));
}

}  // namespace
