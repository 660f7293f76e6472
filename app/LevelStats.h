#pragma once

#include <cstdint>

// What the player has achieved on one level; the profile keeps one per level number.
struct LevelStats {
    bool passed = false;
    int32_t stars = 0;  // best, 0..3
    int32_t bestScore = 0;
    int32_t attempts = 0;  // failed tries

    bool operator==(const LevelStats&) const = default;
};
