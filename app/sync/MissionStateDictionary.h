#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/sync/MissionState.h"

struct Profile;

// The running mission as the server keeps it: a dictionary of "missionType", "missionId",
// "missionRewardsSets" and "missionTresholds" (each three numbers in decimal joined by ","),
// "actMissionValue", "missionEndTimestamp" (milliseconds from 1970-01-01 00:00:00 of the
// device's wall clock) and "missionSuccess".
struct MissionStateDictionary {
    // A mission from the server that the device can run, every value checked.
    struct Valid {
        int32_t missionType = 0;
        int32_t missionId = 0;
        std::array<int32_t, 3> missionRewardsSets{};
        std::array<int32_t, 3> missionTresholds{};
        int32_t actMissionValue = 0;
        int64_t missionEndTimestamp = 0;
        bool missionSuccess = false;
    };

    static nlohmann::json Write(const MissionState& state);
    // The profile's seven mission fields as a snapshot, the end time as MissionStateEvent
    // turns it into milliseconds.
    static MissionState Of(const Profile& profile);

    // Nothing unless every value reads (with the lenient readers) and the mission is one the
    // device can run: a known kind, an id above 0, progress and end time not negative, three
    // reward sets that exist, three thresholds of at least 1 that do not fall, and progress
    // no further than the last threshold.
    static std::optional<Valid> Read(const nlohmann::json& missionState);
};
