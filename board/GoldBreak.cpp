/*
 * Chooses the throw of one gold piece from the layer's level and the side the piece lies on.
 */
#include "board/GoldBreak.h"

#include "engine/random/Random.h"

DebrisEffect::Push GoldBreak::PushFor(bool onLeft, engine::Random& random) {
    if (level == 2) {
        if (onLeft) {
            return {random.Range(-25.0f, 0.0f), random.Range(100.0f, 200.0f), 30.0f};
        }
        return {random.Range(0.0f, 25.0f), random.Range(100.0f, 200.0f), -30.0f};
    }
    // Three draws are taken per piece here, against two at level 2; their order decides what the
    // following pieces get.
    const float sideways = onLeft ? random.Range(-15.0f, 0.0f) : random.Range(0.0f, 15.0f);
    const float upward = random.Range(100.0f, 150.0f);
    return {sideways, upward, random.Range(-30.0f, 30.0f)};
}
