#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Enums.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The missions' pieces before the map exists to hold them: over the level scene of level 1,
// the map's mission button and mission window (opened as the mission button opens it) and a
// card with the mission indicator as the level-won summary window will show it. A second after
// the start the indicator animates a won level's gain from 3 to 9 of {5, 10, 15}: the bar rises,
// the first present jumps as the bar passes it, and the level scene's rewards popup pays that
// threshold; a tap sends the rewards to the level's counters. The key G plays the gain again
// from 3, and the mission button opens the window again after it was closed.
//
// The mission is the scene's own, started in memory as the tests start one (its reward sets
// are the scene's too); what the popup pays goes into the player's profile and is saved, as any
// reward would be.
//
//     quillmere --scene Missions
namespace CheckMissions {

inline const std::string kMissions = "Missions";

inline constexpr MISSION_TYPE kKind = MISSION_TYPE::COLLECT_RED_GEMS;
inline constexpr int32_t kMissionId = 1;
inline constexpr std::array<int32_t, 3> kTresholds{5, 10, 15};
// The scene's own reward sets, one per threshold: three, four and six rewards.
inline constexpr std::array<int32_t, 3> kRewardSets{901, 902, 903};
inline constexpr int32_t kStartProgress = 3;
inline constexpr int32_t kGainedProgress = 9;
// Past a day, so that the hours run on: 49:30:05 as the scene starts.
inline constexpr int64_t kSecondsLeft = 49 * 3600 + 30 * 60 + 5;
inline constexpr double kGainAfterSeconds = 1.0;
inline constexpr engine::Key kGainKey = engine::Key::G;
inline constexpr int kLevel = 1;

// The scene's canvas: behind the level's own interface, whose rewards popup pays over it.
inline constexpr int kSortingOrder = 95;
inline constexpr float kMatchWidthOrHeight = 0.5f;

// Where the window and the indicator's card stand, in reference pixels from the screen's
// middle, on an upright screen and on a wide one.
struct Placement {
    engine::Vector2 window;
    float windowScale = 1.0f;
    engine::Vector2 card;
    engine::Vector2 cardSize;
};
inline constexpr Placement kPortrait{{0.0f, 230.0f}, 1.0f, {0.0f, -610.0f}, {520.0f, 640.0f}};
inline constexpr Placement kLandscape{{380.0f, 0.0f}, 0.9f, {-620.0f, -110.0f}, {520.0f, 700.0f}};
// The indicator inside its card, inset from its edges.
inline constexpr float kCardInset = 40.0f;

// Starts the scene's mission on the profile in memory, `kSecondsLeft` from now on the wall
// clock, at `kStartProgress`, with the scene's reward sets in place of the packaged ones.
void StartMission(engine::Engine& engine);

void Register(engine::Engine& engine);

}  // namespace CheckMissions
