#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
struct AnimationClip;
}  // namespace engine
class WindowStartLevel;
class WindowStartLevelNew;
class WindowStartLevelNewCG;

// The look of the start-level windows, the same in the map and in the level scene: a parchment
// panel drawn at one design size and fitted to the room the window's layout gives it, with the
// level's title ribbon, the stars, the best score, the difficulty bar, the objectives, the mana,
// the three boosters with their prices, the Play button and the guide leaning on the panel's
// upper left corner; the friends strips wait out of view along the screen's foot and left side.
// Each builder puts a window under `parent` (a canvas or a widget covering the screen),
// switched off; the caller links it to its mana window.
namespace StartWindowLook {

// The panel's design size in reference pixels.
inline constexpr engine::Vector2 kDesignSize{1000.0f, 1180.0f};
// The window's layout area keeps this top edge in both orientations (its other edges follow
// the screen's orientation).
inline constexpr float kAreaTop = 0.9f;
// The Play button's pulse.
inline const std::string kPulseClip = "playButtonPulse";

WindowStartLevelNew* BuildMapWindow(engine::Engine& engine, engine::Transform& parent);
WindowStartLevelNewCG* BuildLevelSceneWindow(engine::Engine& engine, engine::Transform& parent);
WindowStartLevel* BuildOlderWindow(engine::Engine& engine, engine::Transform& parent);

// The Play button's swell and back, 0.5 s.
std::shared_ptr<const engine::AnimationClip> PlayButtonPulse();

}  // namespace StartWindowLook
