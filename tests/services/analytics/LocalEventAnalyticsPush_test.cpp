#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/RecordingAnalyticsSink.h"
#include "tests/support/LoggedLines.h"

namespace {

namespace fs = std::filesystem;
using services::analytics::LocalEventAnalytics;
using services::analytics::PushData;
using services::analytics::PushDelivery;
using services::analytics::PushHandlers;
using services::analytics::PushInboxSettings;
using services::analytics::PushMessage;

// A safety net only: the waits end as soon as what they wait for has happened.
constexpr std::chrono::seconds kPatience{30};

// What the push manager called, in order, and on which thread.
class HandlerLog {
public:
    struct Call {
        std::string kind;  // "opened" or "received"
        PushData data;
        std::string title;
        std::thread::id thread;
    };

    PushHandlers Handlers() {
        PushHandlers handlers;
        handlers.opened = [this](const PushMessage& message, const std::string&) {
            Add({"opened", message.additionalData, message.title, std::this_thread::get_id()});
        };
        handlers.received = [this](const PushData& data) {
            Add({"received", data, "", std::this_thread::get_id()});
        };
        return handlers;
    }
    bool WaitFor(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return calls_.size() >= count; });
    }
    std::vector<Call> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Add(Call call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
};

std::shared_ptr<services::analytics::RecordingAnalyticsSink> Sink() {
    return std::make_shared<services::analytics::RecordingAnalyticsSink>();
}

// The scripted pushes a game test hands over: opened or only received, malformed ones read as
// the inbox reads them, several in a row and from another thread, each on the calling thread.
TEST(LocalEventAnalyticsPushTest, DeliversScriptedPushesOnTheCallingThread) {
    testing_support::LoggedLines logged;
    LocalEventAnalytics analytics(Sink());
    EXPECT_EQ(analytics.DeliverPush(R"({"data": {"hasReward": "true"}})"), PushDelivery::NoHandler);

    HandlerLog log;
    analytics.SetPushHandlers(log.Handlers());
    struct Case {
        const char* json;
        PushDelivery delivery;
    };
    for (const Case& c : {
             Case{R"({"title": "one", "data": {"hasReward": "true", "rewardsCount": "1"}})",
                  PushDelivery::Opened},
             Case{R"({"title": "two", "data": {"hasReward": "true", "rewardsCount": 2}})",
                  PushDelivery::Opened},
             Case{R"({"receivedOnly": true, "data": {"hasReward": "true"}})",
                  PushDelivery::Received},
             Case{R"({"data": "hasReward"})", PushDelivery::Unreadable},
             Case{"not a push", PushDelivery::Unreadable},
         }) {
        EXPECT_EQ(analytics.DeliverPush(c.json), c.delivery) << c.json;
    }
    std::thread other([&] {
        EXPECT_EQ(analytics.DeliverPush(R"({"title": "from afar"})"), PushDelivery::Opened);
    });
    const std::thread::id otherId = other.get_id();
    other.join();

    const std::vector<HandlerLog::Call> calls = log.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].title, "one");
    EXPECT_EQ(calls[0].data, (PushData{{"hasReward", "true"}, {"rewardsCount", "1"}}));
    EXPECT_EQ(calls[1].title, "two");
    EXPECT_EQ(calls[1].data, (PushData{{"hasReward", "true"}})) << "the count is no text";
    EXPECT_EQ(calls[2].kind, "received");
    EXPECT_EQ(calls[3].title, "from afar");
    EXPECT_EQ(calls[3].thread, otherId);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(logged.Warnings().size(), 3u) << "the two that are no pushes and the number";
}

// The inbox is watched exactly while push is enabled with a handler to call, and what was
// dropped before it starts comes at its first look, on its own thread, in name order.
TEST(LocalEventAnalyticsPushTest, WatchesTheInboxWhilePushIsEnabledWithHandlers) {
    engine::TempDataFolder data;
    testing_support::LoggedLines logged;
    const fs::path inbox = data.path() / "pushInbox";
    fs::create_directories(inbox);
    std::ofstream(inbox / "b.json") << R"({"receivedOnly": true, "data": {"k": "b"}})";
    std::ofstream(inbox / "a.json") << R"({"title": "a", "data": {"k": "a"}})";

    HandlerLog log;
    {
        PushInboxSettings settings;
        settings.interval = std::chrono::milliseconds(10);
        LocalEventAnalytics analytics(Sink(), settings);
        analytics.SetPushEnabled(true);
        EXPECT_FALSE(analytics.watchingPushInbox()) << "no handler yet";
        analytics.SetPushHandlers(log.Handlers());
        EXPECT_TRUE(analytics.watchingPushInbox());
        ASSERT_TRUE(log.WaitFor(2));

        const std::vector<HandlerLog::Call> calls = log.Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].kind, "opened");
        EXPECT_EQ(calls[0].data, (PushData{{"k", "a"}}));
        EXPECT_EQ(calls[1].kind, "received");
        EXPECT_EQ(calls[1].data, (PushData{{"k", "b"}}));
        EXPECT_NE(calls[0].thread, std::this_thread::get_id());
        EXPECT_FALSE(fs::exists(inbox / "a.json"));
        EXPECT_FALSE(fs::exists(inbox / "b.json"));

        // Dropped while push is off, it waits for push to come back on.
        analytics.SetPushEnabled(false);
        EXPECT_FALSE(analytics.watchingPushInbox());
        std::ofstream(inbox / "c.json") << R"({"title": "c"})";
        EXPECT_EQ(log.Calls().size(), 2u);
        EXPECT_TRUE(fs::exists(inbox / "c.json"));
        analytics.SetPushEnabled(true);
        ASSERT_TRUE(log.WaitFor(3));
        EXPECT_EQ(log.Calls()[2].title, "c");
    }
    // The service stopped watching as it went: a push dropped now stays.
    std::ofstream(inbox / "d.json") << R"({"title": "d"})";
    EXPECT_TRUE(fs::exists(inbox / "d.json"));
    EXPECT_EQ(log.Calls().size(), 3u);
}

// The push manager of a test's fakes has no inbox: enabling push starts no thread.
TEST(LocalEventAnalyticsPushTest, WithoutAnInboxNothingIsWatched) {
    LocalEventAnalytics analytics(Sink());
    HandlerLog log;
    analytics.SetPushHandlers(log.Handlers());
    analytics.SetPushEnabled(true);
    EXPECT_FALSE(analytics.watchingPushInbox());
}

// The watcher makes the inbox, for the player's own eyes only, once the data folder is there.
TEST(LocalEventAnalyticsPushTest, TheInboxIsMadeForThePlayerAlone) {
    engine::TempDataFolder data;
    HandlerLog log;
    {
        PushInboxSettings settings;
        LocalEventAnalytics analytics(Sink(), settings);
        analytics.SetPushHandlers(log.Handlers());
        analytics.SetPushEnabled(true);
    }
    const fs::path inbox = data.path() / "pushInbox";
    ASSERT_TRUE(fs::is_directory(inbox));
    EXPECT_EQ(fs::status(inbox).permissions(), fs::perms::owner_all);
}

}  // namespace
