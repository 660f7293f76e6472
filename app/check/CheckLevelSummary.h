#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Enums.h"

namespace engine {
class Engine;
}

// The level summary of a won level with a mission running, before the map can start one:
// level 1 is played with the scene's own star-collecting mission at 1 of {2, 4, 6}, won the
// moment it has started and its bonus phase skipped. The summary falls in and reveals the stars one
// by one, each flying to the mission indicator; the indicator then rises by the three stars to
// 4, passing two thresholds, and the level's rewards popup pays them one after the other (a tap
// sends each present's rewards to the coins and lives counters). Continue goes to the map.
//
// The mission is the scene's own, in memory, and so are its reward sets; level 1 starts without
// its stars in memory, so that all three count. The win and what the popups pay go into the
// player's profile, as any won level's and any reward's do.
//
//     quillmere --scene LevelSummaryMission
namespace CheckLevelSummary {

inline const std::string kLevelSummaryMission = "LevelSummaryMission";

inline constexpr MISSION_TYPE kKind = MISSION_TYPE::COLLECT_STARS;
inline constexpr int32_t kMissionId = 1;
inline constexpr std::array<int32_t, 3> kTresholds{2, 4, 6};
inline constexpr std::array<int32_t, 3> kRewardSets{911, 912, 913};
inline constexpr int32_t kStartProgress = 1;
inline constexpr int64_t kSecondsLeft = 5 * 3600;
inline constexpr int kLevel = 1;

// Starts the scene's mission on the profile in memory, with its reward sets in place of the
// packaged ones.
void StartMission(engine::Engine& engine);

void Register(engine::Engine& engine);

}  // namespace CheckLevelSummary
