#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What the level's flying tokens have in common: the objective tokens, the bonus phase's
// sparks and the thieves' tokens all fly the same bowed way to where they land, and all leave
// the same way once they are there.
namespace TokenFlight {

// Where a token stands at `per` (0 to 1) of its flight from `start` to `end`: on the straight
// way between them, raised by sin(pi per) times `height` times `direction`, so that it bows
// out to one side and comes back onto the way as it lands. A `direction` of 0 flies straight.
engine::Vector3 ArcPoint(engine::Vector3 start, engine::Vector3 end, float per, float height,
                         float direction);

// A landed token stays a second, so that its trail or its sparks die down where it landed,
// and then goes. `mustDestroy` is the token's own flag: the removal is asked for once, however
// many frames the token waits.
void RemoveOnceLanded(engine::GameObject& token, bool& mustDestroy);

}  // namespace TokenFlight
