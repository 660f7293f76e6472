#pragma once

#include <cstdint>

#include "common/RewardTypes.h"

// One thing a day of the daily-reward calendar gives: a kind and how many (minutes, for
// unlimited lives).
struct DaylyRewardEntiy {
    DAYLY_REWARD_TYPE type = DAYLY_REWARD_TYPE::COINS;
    int32_t count = 0;

    bool operator==(const DaylyRewardEntiy&) const = default;
};
