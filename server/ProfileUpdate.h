#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/LevelResult.h"

namespace server {

// What one "UpdateProfile" carries, read from its argument: the request copy of a device's
// queue. A counter that was absent is 0; a snapshot that was absent is empty.
struct ProfileUpdate {
    int32_t coins = 0;
    int32_t mana = 0;
    std::array<int32_t, 5> powerups{};
    int32_t removeAds = 0;
    int32_t monster = 0;
    std::optional<std::string> daylyRewardState;
    std::optional<nlohmann::json> missionState;
    std::vector<std::pair<int, LevelResult>> levels;
    int32_t maxLevel = 0;
};

}  // namespace server
