#pragma once

#include <array>
#include <cstdint>

#include "meta/daily/DaylyReward.h"

// The 28 days of one daily-reward list; slot day - 1 holds the reward of that day.
struct DaylyRewardSet {
    static constexpr int kDays = 28;

    void AddReward(int day, DAYLY_REWARD_TYPE type, int32_t count);
    void AddReward(int day, DAYLY_REWARD_TYPE type1, int32_t count1, DAYLY_REWARD_TYPE type2,
                   int32_t count2, DAYLY_REWARD_TYPE type3, int32_t count3);

    std::array<DaylyReward, kDays> rewards;
};
