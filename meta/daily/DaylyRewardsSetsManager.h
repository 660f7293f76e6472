#pragma once

#include <vector>

#include "meta/daily/DaylyRewardSet.h"

// The daily-reward calendar's lists: two sets of 28 days, built in code at start-up. Both give
// the same rewards, so the set the calendar is on changes nothing the player sees; the set
// index still moves on with every new list and travels with the calendar to the cloud, which
// is why a set from the server must name one of these.
class DaylyRewardsSetsManager {
public:
    DaylyRewardsSetsManager() = delete;

    // Builds both sets, in place of any built before (start-up).
    static void LoadSets();
    // How many sets there are: 2 once loaded.
    static int SetsCount();
    // The reward of 1-based `day` of set `set`; the caller passes a set below SetsCount and a
    // day of 1..28.
    static const DaylyReward& GetReward(int set, int day);

    static inline std::vector<DaylyRewardSet> sets;
};
