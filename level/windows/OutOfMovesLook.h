#pragma once

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class WindowOutOfMoves;

// The out-of-moves window as the player sees it: under the ribbon "Out of moves" the page of
// the objectives still missing (six slots, in the layouts for three, two and one), or in its
// place the mission page; below them the green offer of five more moves with its price in
// coins and the badge that says when it is free, and the red button that gives the level up.
namespace OutOfMovesLook {

inline constexpr engine::Vector2 kPanelSize{900.0f, 760.0f};
// The panel stands this far below the screen's middle, so that on a wide screen its ribbon
// clears the lives and coins strip over the windows.
inline constexpr float kPanelLowered = 40.0f;
// The middles of the two buttons below the panel's top edge, and the objective slots' size.
inline constexpr float kOfferY = -470.0f;
inline constexpr float kGiveUpY = -650.0f;
inline constexpr float kSlotSize = 200.0f;

// The window under `parent` (a canvas or a widget covering it), switched off; the scene links
// it to the level-failed window and the shop.
WindowOutOfMoves* Build(engine::Engine& engine, engine::Transform& parent);

}  // namespace OutOfMovesLook
