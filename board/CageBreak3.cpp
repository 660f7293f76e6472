/*
 * Works as a near-even coin toss per piece; the mirrored pushes match the two-piece break.
 */
#include "board/CageBreak3.h"

#include "engine/random/Random.h"

DebrisEffect::Push CageBreak3::PushFor(bool /*onLeft*/, engine::Random& random) {
    if (random.Range(0, 100) > 50) {
        return {random.Range(-25.0f, 0.0f), random.Range(100.0f, 200.0f), 50.0f};
    }
    return {random.Range(0.0f, 25.0f), random.Range(100.0f, 200.0f), -50.0f};
}
