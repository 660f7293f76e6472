/*
 * Feeds push payloads to NotificationsManager::ResolveNotificationReward and checks what reaches
 * the PersistenceObject, namely a flag that a reward waits and the list of its items. The call
 * reads the payload on the calling thread and leaves the change to the main thread, so a test has
 * to run a frame with runner.Step() before it looks. Most tests first put a known list in place,
 * to see whether it was kept or replaced. The last test stands outside the fixture because it
 * needs a process with no engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/PushNotificationHandlers.h"
#include "app/notifications/NotificationsManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::analytics::PushData;
using services::analytics::PushMessage;
using Rewards = std::vector<NotificationRewardItem>;
using Kind = NOTIFICATION_REWARD_TYPE;

// A reward list no payload makes, to tell a list that was kept from one that was replaced.
const Rewards kWaiting{{Kind::MANA, 77}};

// Entries are numbered from 1, and rewardsCount says how many of them are to be read.
PushData HammersAndCoins() {
    return {{"hasReward", "true"}, {"rewardsCount", "2"},    {"rewardType1", "POWERUP_HAMMER"},
            {"rewardCount1", "3"}, {"rewardType2", "COINS"}, {"rewardCount2", "200"}};
}

// Takes the payload by value, so the caller's map stays as it was and calls can be nested to
// change several keys. Passing nullopt removes the key, which is how the missing entries are made.
PushData With(PushData data, const std::string& key, std::optional<std::string> value) {
    if (value) {
        data[key] = *value;
    } else {
        data.erase(key);
    }
    return data;
}

class NotificationsPushTest : public ::testing::Test {
protected:
    NotificationsPushTest() {
        // State left by an earlier test is cleared before the object is created, and one frame is
        // run so that the object's first frame is over when a test begins.
        testing_support::ResetApplicationState();
        PersistenceObject::CreateObject(runner.engine(), {});
        runner.Step();
    }

    // Valid only while the object lives; a test that destroys it must ask instance() instead.
    static PersistenceObject& app() { return *PersistenceObject::instance(); }
    // The application object as it was before any push: nothing to grant.
    static void NothingWaits() {
        // Flag and list are set together, so that a later change to either one can be seen.
        app().shuldGrantNotificationReward = false;
        app().notificationRewardList = kWaiting;
    }
    // What waits after `data` was pushed and a frame went by; nothing when nothing came.
    std::optional<Rewards> Resolve(const PushData& data) {
        NothingWaits();
        NotificationsManager::ResolveNotificationReward(data);
        runner.Step();
        // With the flag down the list must be untouched as well; this catches a payload that was
        // half applied before it was refused.
        if (!app().shuldGrantNotificationReward) {
            EXPECT_EQ(app().notificationRewardList, kWaiting);
            return std::nullopt;
        }
        return app().notificationRewardList;
    }

    // Declared before the engine so that the fakes are destroyed after it.
    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::LoggedLines log;
};

// A payload is taken whole or not at all: one missing, unknown or unreadable entry drops it.
TEST_F(NotificationsPushTest, APayloadIsReadWholeOrNotAtAll) {
    // Sits on both upper limits at once: five entries, and a million for one count. The cases
    // below go one past each.
    const PushData all = {{"hasReward", "true"},
                          {"rewardsCount", "5"},
                          {"rewardType1", "POWERUP_SHUFFLER"},
                          {"rewardCount1", "1"},
                          {"rewardType2", "POWERUP_INFUSE"},
                          {"rewardCount2", "2"},
                          {"rewardType3", "POWERUP_CLONNER"},
                          {"rewardCount3", "3"},
                          {"rewardType4", "POWERUP_RAINBOW"},
                          {"rewardCount4", "4"},
                          {"rewardType5", "COINS"},
                          {"rewardCount5", "1000000"}};
    struct Case {
        const char* what;
        PushData data;
        // No value means that the payload was dropped and the waiting list kept.
        std::optional<Rewards> rewards;
    };
    // One bad entry drops the good ones with it: MANA in second place also loses the three
    // hammers, though the same entry is ignored when rewardsCount is 1. Names and the word true
    // are matched with their case. 4294967496 is 2^32 + 200, so a parser that cut it to 32 bits
    // would see a valid 200. The text "200 coins" is refused although it starts with a number.
    const Case cases[] = {
        {"3 hammers and 200 coins", HammersAndCoins(),
         Rewards{{Kind::PWP_HAMMER, 3}, {Kind::COINS, 200}}},
        {"five, a million coins the most", all,
         Rewards{{Kind::PWP_SHUFFLER, 1},
                 {Kind::PWP_INFUSE, 2},
                 {Kind::PWP_CLONNER, 3},
                 {Kind::PWP_RAINBOW, 4},
                 {Kind::COINS, 1000000}}},
        {"entries past the count are not read",
         With(With(HammersAndCoins(), "rewardsCount", "1"), "rewardType2", "MANA"),
         Rewards{{Kind::PWP_HAMMER, 3}}},
        {"True", With(HammersAndCoins(), "hasReward", "True"), std::nullopt},
        {"no hasReward", With(HammersAndCoins(), "hasReward", std::nullopt), std::nullopt},
        {"no rewardsCount", With(HammersAndCoins(), "rewardsCount", std::nullopt), std::nullopt},
        {"count 6", With(all, "rewardsCount", "6"), std::nullopt},
        {"count 0", With(HammersAndCoins(), "rewardsCount", "0"), std::nullopt},
        {"count two", With(HammersAndCoins(), "rewardsCount", "two"), std::nullopt},
        {"MANA second", With(HammersAndCoins(), "rewardType2", "MANA"), std::nullopt},
        {"type in lower case", With(HammersAndCoins(), "rewardType1", "powerup_hammer"),
         std::nullopt},
        {"no rewardType2", With(HammersAndCoins(), "rewardType2", std::nullopt), std::nullopt},
        {"no rewardCount2", With(HammersAndCoins(), "rewardCount2", std::nullopt), std::nullopt},
        {"rewardCount 0", With(HammersAndCoins(), "rewardCount1", "0"), std::nullopt},
        {"rewardCount -5", With(HammersAndCoins(), "rewardCount1", "-5"), std::nullopt},
        {"above a million", With(all, "rewardCount5", "1000001"), std::nullopt},
        {"beyond 32 bits", With(HammersAndCoins(), "rewardCount2", "4294967496"), std::nullopt},
        {"not a number", With(HammersAndCoins(), "rewardCount2", "200 coins"), std::nullopt},
        {"empty", PushData{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resolve puts the starting state back each time, so a reward granted by one case cannot
        // pass for the result of the next.
        EXPECT_EQ(Resolve(c.data), c.rewards);
    }
}

// A second push before the screen grants the first replaces it.
TEST_F(NotificationsPushTest, TwoPushesBeforeOneFrameTheSecondWins) {
    NothingWaits();
    NotificationsManager::ResolveNotificationReward(HammersAndCoins());
    // Only the type is changed, so the first entry keeps its count of 3 and the result is three
    // rainbows.
    NotificationsManager::ResolveNotificationReward(
        With(With(HammersAndCoins(), "rewardsCount", "1"), "rewardType1", "POWERUP_RAINBOW"));
    // Both changes are applied in this one frame, in the order they were pushed, and the later
    // list replaces the earlier one instead of being added to it.
    runner.Step();
    EXPECT_TRUE(app().shuldGrantNotificationReward);
    EXPECT_EQ(app().notificationRewardList, (Rewards{{Kind::PWP_RAINBOW, 3}}));
}

// The push manager's thread reads the payload; the list and the flag change together, on the
// main thread, at the start of the next frame.
TEST_F(NotificationsPushTest, APushFromAnotherThreadReachesTheGameOnlyThroughTheMainThread) {
    NothingWaits();
    // Taken beforehand because the engine may have work of its own waiting; only the difference
    // counts.
    const size_t waitingWork = runner.engine().mainThread().pendingCount();
    std::thread pushThread(
        [] { NotificationsManager::ResolveNotificationReward(HammersAndCoins()); });
    // Once joined, the call has surely returned, so an unchanged flag below means the change was
    // deferred and not merely late.
    pushThread.join();
    EXPECT_FALSE(app().shuldGrantNotificationReward);
    EXPECT_EQ(app().notificationRewardList, kWaiting);
    // One piece of work carries both the flag and the list, so no frame can see one without the
    // other.
    EXPECT_EQ(runner.engine().mainThread().pendingCount(), waitingWork + 1);
    runner.Step();
    EXPECT_TRUE(app().shuldGrantNotificationReward);
    EXPECT_EQ(app().notificationRewardList, (Rewards{{Kind::PWP_HAMMER, 3}, {Kind::COINS, 200}}));
}

// The event-analytics object hands these to the push manager: an opened push grants, a
// received one is only logged, and the token handlers do nothing.
TEST_F(NotificationsPushTest, ThePushManagersHandlersAreTheNotificationsManagers) {
    const services::analytics::PushHandlers handlers = PushNotificationHandlers();
    ASSERT_TRUE(handlers.received && handlers.opened && handlers.tokenFailed &&
                handlers.tokenReceived);
    NothingWaits();
    // A full reward payload is used on purpose: receiving it must grant nothing.
    handlers.received(HammersAndCoins());
    handlers.tokenReceived("token");
    handlers.tokenFailed("no network");
    // An opened push with no data is still logged as clicked, but has no reward to grant.
    handlers.opened(PushMessage{"Gift", "For you", {}}, "");
    runner.Step();
    EXPECT_FALSE(app().shuldGrantNotificationReward);

    handlers.opened(PushMessage{"Gift", "For you", HammersAndCoins()}, "");
    runner.Step();
    EXPECT_TRUE(app().shuldGrantNotificationReward);
    std::vector<std::string> pushLines = log.Of(engine::Log::Level::Info);
    // Other parts of the engine may log at the same level, so only lines that begin with "push "
    // are compared.
    std::erase_if(pushLines, [](const std::string& line) { return !line.starts_with("push "); });
    // One line for the received push and one for each of the two opened; the token handlers add
    // none.
    EXPECT_EQ(pushLines,
              (std::vector<std::string>{"push received", "push clicked", "push clicked"}));
}

// A push that comes when no game can take it is lost, said so, and harms nothing.
TEST_F(NotificationsPushTest, APushWithoutTheApplicationObjectIsLost) {
    // The object is gone once the next frame has run, which the assertion below confirms before
    // anything is pushed.
    runner.engine().Destroy(runner.engine().Find("PersistenceObject"));
    runner.Step();
    ASSERT_EQ(PersistenceObject::instance(), nullptr);
    // Drops what was logged up to here, so the comparison sees only the warnings this push causes.
    log.Clear();
    NotificationsManager::ResolveNotificationReward(HammersAndCoins());
    runner.Step();
    EXPECT_EQ(
        log.Warnings(),
        std::vector<std::string>{
            "NotificationsManager: a pushed reward came with no game to take it; it is lost"});
}

// A plain TEST, since the fixture's runner would bring an engine with it.
TEST(NotificationsPushAfterShutdown, APushWithNoEngineIsDropped) {
    testing_support::LoggedLines log;
    // The precondition of the test: runners of earlier tests must have taken their engine down.
    ASSERT_EQ(engine::Engine::TryGet(), nullptr);
    std::thread pushThread(
        [] { NotificationsManager::ResolveNotificationReward(HammersAndCoins()); });
    pushThread.join();
    // With no main thread to hand the work to, the call must return normally and leave exactly one
    // warning.
    EXPECT_EQ(log.Warnings().size(), 1u);
}

}  // namespace
