#pragma once

#include <vector>

#include "meta/daily/DaylyRewardEntiy.h"

// One day's reward: one thing, or three on the days that close a week.
struct DaylyReward {
    std::vector<DaylyRewardEntiy> entities;
};
