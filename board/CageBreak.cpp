/*
 * Draws a random push for one piece and mirrors sideways range and spin for each side.
 */
#include "board/CageBreak.h"

#include "engine/random/Random.h"

DebrisEffect::Push CageBreak::PushFor(bool onLeft, engine::Random& random) {
    if (onLeft) {
        return {random.Range(-25.0f, 0.0f), random.Range(100.0f, 200.0f), 50.0f};
    }
    return {random.Range(0.0f, 25.0f), random.Range(100.0f, 200.0f), -50.0f};
}
