/*
 * Computes where a flying token stands and arranges its removal after landing. Nothing is kept
 * here: the caller owns both the progress and the flag.
 */
#include "level/objectives/TokenFlight.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace TokenFlight {

namespace {

// How long a landed token stays, in seconds.
constexpr double kStayAfterLanding = 1.0;

}  // namespace

engine::Vector3 ArcPoint(engine::Vector3 start, engine::Vector3 end, float per, float height,
                         float direction) {
    engine::Vector3 at = start + (end - start) * per;
    if (direction != 0.0f) {
        // The bow is widest half way, where the sine is 1: a height of 0.75 with direction -1 puts
        // the token 0.75 below the straight line.
        at.y += std::sin(std::numbers::pi_v<float> * per) * height * direction;
    }
    return at;
}

void RemoveOnceLanded(engine::GameObject& token, bool& mustDestroy) {
    if (!mustDestroy) {
        return;
    }
    // Landed tokens call this each frame of their last second, so the flag is cleared to keep it
    // to one request.
    mustDestroy = false;
    token.engine().Destroy(&token, kStayAfterLanding);
}

}  // namespace TokenFlight
