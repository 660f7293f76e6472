/*
 * Moves a chip's picture along a Bezier curve after its wait, with the size driven by two further
 * timers. Prepare must run first, as it sets the curve and the wait.
 */
#include "board/monster/MonsterRobberAtackEntity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/GameObject.h"

void MonsterRobberAtackEntity::Prepare(engine::Vector3 start, engine::Vector3 end, int delayMs) {
    startPosition = {start.x, start.y, kDepth};
    endPosition = {end.x, end.y + kMouthLift, kDepth};
    // Half way to the monster, pushed as far aside as the whole way is long, to the right of
    // the way the copy flies.
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Adding (dy, -dx) turns the way a quarter to the right: from (0, 0) to (4, 0) the control
    // point is (2, -4).
    midPosition = {(start.x + end.x) / 2.0f + dy, (start.y + end.y) / 2.0f - dx, kDepth};
    delay = Library::TimeToPerStep(std::max(delayMs, 1), 60.0f);
    transform().SetLocalPosition(startPosition);
    transform().SetLocalScale(1.0f);
}

void MonsterRobberAtackEntity::Update() {
    if (finished) {
        return;
    }
    per[0] = Library::UpdatePer(per[0], 1.0f, delay);
    if (per[0] < 1.0f) {
        return;
    }
    per[2] = Library::UpdatePer(per[2], 1.0f, kFlightStep);
    transform().SetLocalPosition(
        {Library::UpdateBezier(startPosition.x, endPosition.x, midPosition.x, per[2]),
         Library::UpdateBezier(startPosition.y, endPosition.y, midPosition.y, per[2]), kDepth});
    // The last quarter of the flight takes about 13 steps, as does the shrink, so both end
    // together.
    if (per[2] > kShrinkFrom) {
        per[3] = Library::UpdatePer(per[3], 1.0f, kShrinkStep);
    }
    per[4] = Library::UpdatePer(per[4], 1.0f, kSwellStep);
    // The scale peaks at 1.75 half way and ends at 0.
    const float scale = 1.0f - per[3] + kSwell * std::sin(std::numbers::pi_v<float> * per[4]);
    transform().SetLocalScale({scale, scale, 1.0f});
    if (per[2] >= 1.0f) {
        finished = true;
    }
}
