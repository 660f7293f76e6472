#pragma once

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowGameOver;

// The game-over window as the player sees it: under the ribbon "No more moves" the heart with
// the life the board has cost, why the level is over, and the button that goes on to the
// level-failed window.
namespace GameOverLook {

inline constexpr engine::Vector2 kPanelSize{900.0f, 580.0f};
inline constexpr float kContinueY = -470.0f;

// The window under `parent` (a canvas or a widget covering it), switched off; the scene links
// it to the level-failed window.
WindowGameOver* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace GameOverLook
