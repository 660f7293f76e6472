#pragma once

#include <cstdint>
#include <vector>

// The running mission as it stood after its last change, for the server. Like the daily-reward
// snapshot it is never changed once made, only replaced; it is made with its members in
// their order, as the daily-reward one is.
struct MissionState {
    // A MISSION_TYPE value, 1..9.
    int32_t missionType = 0;
    int32_t missionId = 0;
    // The reward-set id and the threshold of each of the three stages.
    std::vector<int32_t> missionRewardsSets;
    std::vector<int32_t> missionTresholds;
    int32_t actMissionValue = 0;
    // Milliseconds from 1970-01-01 00:00:00 of the local wall clock, never below 0.
    int64_t missionEndTimestamp = 0;
    bool missionSuccess = false;

    bool operator==(const MissionState&) const = default;
};
