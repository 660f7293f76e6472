#pragma once

#include <optional>
#include <string_view>

#include "meta/MissionRecords.h"

// Reads the two mission files from their JSON into the records by key name, keeping only what
// the game can run and pay. A key that is not there leaves the record's default; an entry
// with a value of the wrong kind, or that breaks the rules below, is skipped and logged, and
// the rest of its file still loads.
class MissionsFiles {
public:
    MissionsFiles() = delete;

    // "Missions/rewards". A set is kept when it holds one to six rewards (the mission window
    // lays out no more), each of a MISSION_REWARD_TYPE 1..8 with a value above 0, and its id
    // was not already taken by an earlier set. Nothing when the text is not JSON or has no
    // "sets" list (logged as an error).
    static std::optional<RewardsSetsList> ReadRewards(std::string_view json);

    // "Missions/missions", against the reward sets read before. A mission is kept when its
    // kind is a MISSION_TYPE 1..9, it has three thresholds, the third above 0, and three
    // reward sets that all exist, and it runs for more than 0 hours. The kept missions then
    // carry the ids 1..N, each once: the rotation goes by id, so a repeated id, or one past a
    // gap that would stop the rotation there, is skipped too. Nothing when the text is not
    // JSON or has no "missions" list (logged as an error).
    static std::optional<MissionsList> ReadMissions(std::string_view json,
                                                    const RewardsSetsList& rewards);
};
