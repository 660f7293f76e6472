/*
 * Both overloads replace whatever the 1-based day held, so a repeated day keeps only the last
 * call; day 0 or 29 makes at() throw std::out_of_range.
 */
#include "meta/daily/DaylyRewardSet.h"

#include <cstddef>

void DaylyRewardSet::AddReward(int day, DAYLY_REWARD_TYPE type, int32_t count) {
    rewards.at(static_cast<std::size_t>(day - 1)).entities = {{type, count}};
}

void DaylyRewardSet::AddReward(int day, DAYLY_REWARD_TYPE type1, int32_t count1,
                               DAYLY_REWARD_TYPE type2, int32_t count2, DAYLY_REWARD_TYPE type3,
                               int32_t count3) {
    rewards.at(static_cast<std::size_t>(day - 1)).entities = {
        {type1, count1}, {type2, count2}, {type3, count3}};
}
