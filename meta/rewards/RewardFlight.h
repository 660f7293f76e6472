#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// What the reward popups' items share on their way: out of the chest or present on a rising arc
// into their row, in the popup's units, and off in a dipping arc through the world, shrinking.
// Each item stands anchored at one point of the popup, so its place in the world goes through
// the popup's own space and the camera.
namespace RewardFlight {

// How far the fly-in moves per sixtieth of a second.
inline constexpr float kFlyInStep = 0.02f;
// How high the fly-out's arc rises (popup units) and how low the fly-in's dips (world units).
inline constexpr float kFlyOutRise = 2.0f;
inline constexpr float kFlyInDip = 5.0f;

// Shows reward `type`'s picture, by type − 1 from `sprites` (none past their end), and `count`
// on the count and its shadow; any of them may be missing.
void ShowReward(engine::ui::Image* picture, const std::vector<std::string>& sprites, int32_t type,
                engine::ui::Text* text, engine::ui::Text* shadow, const std::string& count);

// Counts `progress` (0..1) on through a wait of `delayMs` milliseconds before the fly-in, one
// sixtieth of a second a call: true once the wait is over.
bool WaitedOut(float& progress, int delayMs);

// Where the fly-out stands at progress `p` (0..1) from `start` to `end`.
engine::Vector3 FlyOutPoint(engine::Vector3 start, engine::Vector3 end, float p);
// Where the fly-in stands at progress `p` from `start` to `target`, at `start`'s depth.
engine::Vector3 FlyInPoint(engine::Vector3 start, engine::Vector3 target, float p);
// The fly-in's scale at progress `p`: it swells a little first, then shrinks to a fifth.
float FlyInScale(float p);

// The item's place in the world at depth `z`, through the camera; nothing without a parent of
// its own to stand in.
engine::Vector3 WorldPosition(const engine::ui::RectTransform& item, float z);
// Puts `item` at a world point, through the camera; false, and nothing moved, without a parent.
bool PlaceAtWorld(engine::ui::RectTransform& item, engine::Vector3 world);

}  // namespace RewardFlight
