#pragma once

#include <array>
#include <string>

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

// The look of the pre-level boosters window: the screen dimmed behind a row of the paid
// boosters' icons, one, two or three side by side in the middle of the screen, each the start
// window's picture of the booster on its socket in a soft glow. The row zooms in, then fades as
// the sparks leave it; the dimming fades in with it and out again.
namespace BoostersWindowLook {

// The icon templates, by booster index (extra moves, liners, bombs).
inline const std::array<std::string, 3> kIconTemplates = {
    "Level/BoosterIconMoves", "Level/BoosterIconLiners", "Level/BoosterIconBombs"};
// The icons' row, in reference pixels from the screen's middle.
inline constexpr float kIconSize = 260.0f;
inline constexpr float kIconStep = 290.0f;
// How dark the dimming gets.
inline constexpr float kDimming = 0.5f;

// Registers the icon templates (again, harmlessly, for every level scene).
void RegisterTemplates(engine::Engine& engine);

// The window under `parent` (a canvas or a widget covering the screen), switched off, with its
// sparks the level's spark template; returns the window's object (the WindowActivateBoosters).
engine::GameObject* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace BoostersWindowLook
