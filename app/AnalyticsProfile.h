#pragma once

#include <cstdint>

// What the analytics remember per installation, apart from the player profile, so that it is
// never synchronised and survives a switch of online account: which play-time milestones were
// reported already and the A/B test group. The members are in the order "/analyticsProfile1.dat"
// stores them and carry its member names.
struct AnalyticsProfile {
    bool first5MinutesReported = false;
    bool first10MinutesReported = false;
    bool first15MinutesReported = false;
    // The A/B test group: 0 not drawn yet, then 1 or 2.
    int32_t experiment = 0;

    bool operator==(const AnalyticsProfile&) const = default;
};
