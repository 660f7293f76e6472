#pragma once

#include <cstdint>

// The missions: timed goals beside the level map, each collecting a count over three rising
// thresholds. The running mission lives in seven fields of the player profile (missionType,
// missionId, missionRewardsSets, missionTresholds, actMissionValue, missionEndTimestamp,
// missionSuccess), so this service keeps no state of its own; every change it makes there is
// reported to the sync queue as one mission snapshot. Main thread only.
class MissionsManager {
public:
    MissionsManager() = delete;

    // A mission runs when it has an id and a kind, is not completed, and its end time on the
    // local wall clock is not earlier than now (a mission ending this very moment still runs).
    static bool IsMissionActive();
    // The profile's missionType: the MISSION_TYPE of the running or last mission, 0 before the
    // first.
    static int32_t MissionType();
    // A level was lost or given up: a running FIRE_SUPER_GEMS mission goes back to 0 (and is
    // reported even when it was 0 already); other kinds keep their progress. The caller saves
    // the profile.
    static void ProcessLevelFailed();

private:
    // The seven mission fields of the profile as they stand, to the sync queue.
    static void SendMissionSnapshot();
};
