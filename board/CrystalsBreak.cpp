/*
 * Picks the push of one stone piece: a random throw outward and up, with a fixed spin whose sign
 * follows the side.
 */
#include "board/CrystalsBreak.h"

#include "engine/random/Random.h"

DebrisEffect::Push CrystalsBreak::PushFor(bool onLeft, engine::Random& random) {
    Push push;
    if (onLeft) {
        push = {random.Range(-25.0f, 0.0f), random.Range(100.0f, 150.0f), 50.0f};
    } else {
        push = {random.Range(0.0f, 25.0f), random.Range(100.0f, 150.0f), -50.0f};
    }
    // The torque takes no random draw, so dropping it leaves the numbers of later pieces
    // unchanged.
    if (!addTorque) {
        push.torque.reset();
    }
    return push;
}
