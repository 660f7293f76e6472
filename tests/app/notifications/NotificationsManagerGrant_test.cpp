/*
 * Grants lists of rewards and checks the places each one must reach: the profile's counts, the
 * queue of deltas for the server, the analytics and the save counter. The fixture resets the
 * application state, marks the profile online and empties the recorded analytics, so a test sees
 * just what its own grant caused. The profile and the queue belong to singletons, hence the reset
 * before each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "app/notifications/NotificationsManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using Kind = NOTIFICATION_REWARD_TYPE;

class NotificationsGrantTest : public ::testing::Test {
protected:
    NotificationsGrantTest() {
        testing_support::ResetApplicationState();
        profile().onlineProfile = true;
        // Cleared last, so lines recorded during the set-up are not taken for those of a grant.
        fakes.analytics->Clear();
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    static const TransactionsQueue& queue() { return DatabaseManager::instance().transactions; }
    std::vector<std::string> GoldLines() const {
        std::vector<std::string> lines = fakes.analytics->Lines("eventAnalytics");
        // Keeps the currency accrual lines alone, so a test can compare the whole list and notice
        // a line too many.
        std::erase_if(lines, [](const std::string& line) {
            return !line.starts_with("eventAnalytics.currencyAccrual");
        });
        return lines;
    }

    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
};

// 3 hammers and 200 coins: both in the profile, a delta each for the server, the coins told to
// the analytics, and one save for the lot.
TEST_F(NotificationsGrantTest, TwoRewardsAreTwoDeltasAndOneSave) {
    profile().powerups[0] = 2;
    profile().coins = 50;
    // The counter keeps running, so the test compares it with its value before the grant: two
    // rewards must raise it by one, not two.
    const uint64_t saves = ProfileManager::instance().saves();

    NotificationsManager::GrantRewards({{Kind::PWP_HAMMER, 3}, {Kind::COINS, 200}});

    EXPECT_EQ(profile().powerups[0], 5);
    EXPECT_EQ(profile().coins, 250);
    EXPECT_EQ(queue().powerup1, 3);
    EXPECT_EQ(queue().coins, 200);
    EXPECT_EQ(ProfileManager::instance().saves(), saves + 1);
    EXPECT_EQ(
        GoldLines(),
        std::vector<std::string>{
            R"(eventAnalytics.currencyAccrual {"amount":200,"currency":"Gold","type":"Earned"})"});
}

// Each powerup into its own count; a kind a push cannot carry pays nothing; a full stock stops
// at the top instead of wrapping round.
TEST_F(NotificationsGrantTest, EachKindPaysItsOwnCountAndAFullStockStaysFull) {
    // Ten below the top, so a grant of 100 coins would overflow if simply added.
    profile().coins = std::numeric_limits<int32_t>::max() - 10;
    profile().powerups = {10, 20, 30, 40, 50};
    const int32_t mana = profile().mana;
    NotificationsManager::GrantRewards({{Kind::PWP_SHUFFLER, 1},
                                        {Kind::PWP_INFUSE, 2},
                                        {Kind::PWP_CLONNER, 3},
                                        {Kind::PWP_RAINBOW, 4},
                                        {Kind::MANA, 500},
                                        {Kind::UNLIMITED_LIVESx6h, 1},
                                        {Kind::COINS, 100}});
    // No hammer is granted, so the first count stays 10; the others rise by 1, 2, 3 and 4, for
    // example 20 to 21 and 50 to 54.
    EXPECT_EQ(profile().powerups, (std::array<int32_t, 5>{10, 21, 32, 43, 54}));
    EXPECT_EQ(profile().coins, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(profile().mana, mana);
    EXPECT_EQ(queue().powerup2, 1);
    EXPECT_EQ(queue().powerup5, 4);
    EXPECT_EQ(queue().mana, 0);
    // The delta keeps the full 100 although the profile had room for just 10 of them.
    EXPECT_EQ(queue().coins, 100);
}

}  // namespace
