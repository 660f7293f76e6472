/*
 * Throws one leaf outward and up; the empty torque makes DebrisEffect skip the spin.
 */
#include "board/GrassBreak.h"

#include "engine/random/Random.h"

DebrisEffect::Push GrassBreak::PushFor(bool onLeft, engine::Random& random) {
    const float sideways = onLeft ? random.Range(-25.0f, 0.0f) : random.Range(0.0f, 25.0f);
    return {sideways, random.Range(100.0f, 150.0f), std::nullopt};
}
