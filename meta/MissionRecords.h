#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The two mission files as the packaged texts "Missions/missions" and "Missions/rewards" hold
// them: plain records filled by key name from their JSON (the keys are the field names).

struct MissionDeffinition {
    int32_t id = 0;    // 1..N, each once
    int32_t type = 0;  // MISSION_TYPE 1..9
    std::array<int32_t, 3> tresholds{};
    std::array<int32_t, 3> rewardsSets{};
    int32_t time = 0;  // hours it runs once started
};

struct MissionsList {
    int32_t version = 0;
    std::vector<MissionDeffinition> missions;
};

// One reward: `type` a MISSION_REWARD_TYPE (1..5 powerups, 6 coins, 7 mana, 8 unlimited lives),
// `value` how many (minutes for unlimited lives).
struct MissionRewardDefinition {
    int32_t type = 0;
    int32_t value = 0;
};

struct MissionRewardsSet {
    int32_t id = 0;
    std::vector<MissionRewardDefinition> rewards;
};

struct RewardsSetsList {
    int32_t version = 0;
    std::vector<MissionRewardsSet> sets;
};
