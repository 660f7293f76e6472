/*
 * Checks the daily reward calendar: loading it twice still gives two sets, both agree on a sample
 * of days, and the first gives three rewards on every seventh day and one on the others.
 */
#include "meta/daily/DaylyRewardsSetsManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using T = DAYLY_REWARD_TYPE;
using Entities = std::vector<DaylyRewardEntiy>;

// Two sets of the same 28 days, a week's last day giving three things in their order.
TEST(DaylyRewardsSetsManagerTest, BuildsTwoSetsOfTheSameTwentyEightDays) {
    DaylyRewardsSetsManager::sets.clear();
    EXPECT_EQ(DaylyRewardsSetsManager::SetsCount(), 0);
    DaylyRewardsSetsManager::LoadSets();
    // The second call shows that loading does not append to what is there: two sets remain, not
    // four.
    DaylyRewardsSetsManager::LoadSets();
    ASSERT_EQ(DaylyRewardsSetsManager::SetsCount(), 2);
    struct Case {
        int day;
        Entities entities;
    };
    const std::vector<Case> cases = {
        {1, {{T::COINS, 10}}},
        {5, {{T::UNLIMITED_LIVES, 60}}},
        {7, {{T::COINS, 15}, {T::PWP_HAMMER, 1}, {T::MANA, 100}}},
        {14, {{T::COINS, 20}, {T::PWP_INFUSE, 1}, {T::MANA, 120}}},
        {21, {{T::COINS, 30}, {T::PWP_RAINBOW, 1}, {T::MANA, 180}}},
        {22, {{T::UNLIMITED_LIVES, 360}}},
        {28, {{T::COINS, 100}, {T::PWP_CLONNER, 2}, {T::PWP_RAINBOW, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        for (int set = 0; set < 2; ++set) {
            // Sets are counted from 0 but days from 1, so day 28 is the last valid day of this
            // calendar.
            EXPECT_EQ(DaylyRewardsSetsManager::GetReward(set, c.day).entities, c.entities);
        }
    }
    for (int day = 1; day <= 28; ++day) {
        const size_t count = DaylyRewardsSetsManager::GetReward(0, day).entities.size();
        EXPECT_EQ(count, day % 7 == 0 ? 3u : 1u) << day;
    }
}

}  // namespace
