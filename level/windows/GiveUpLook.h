#pragma once

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowGiveUp;

// The give-up window as the player sees it: under the ribbon "Quit level" the heart with the
// life that quitting costs, or in its place the mission page, and the red button that quits;
// the close button goes back to the level.
namespace GiveUpLook {

inline constexpr engine::Vector2 kPanelSize{900.0f, 600.0f};
inline constexpr float kQuitY = -490.0f;

// The window under `parent` (a canvas or a widget covering it), switched off.
WindowGiveUp* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace GiveUpLook
