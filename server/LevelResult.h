#pragma once

#include <cstdint>

namespace server {

// One level's result as the devices report it: "PS", "AT", "BS", "ST" on the wire.
struct LevelResult {
    bool passed = false;
    int32_t attempts = 0;
    int32_t bestScore = 0;
    int32_t stars = 0;

    bool operator==(const LevelResult&) const = default;
};

}  // namespace server
