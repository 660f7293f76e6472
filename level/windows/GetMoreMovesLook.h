#pragma once

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowGetMoreMoves;

// The more-moves window as the player sees it: under the ribbon "More moves" the five moves on
// offer and the green button with their price in coins; the close button goes back to the
// level.
namespace GetMoreMovesLook {

inline constexpr engine::Vector2 kPanelSize{900.0f, 580.0f};
inline constexpr float kBuyY = -460.0f;

// The window under `parent` (a canvas or a widget covering it), switched off; the scene links
// it to the shop.
WindowGetMoreMoves* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace GetMoreMovesLook
