/*
 * Repairs a frame's two durations, then advances both clocks and the frame counter.
 */
#include "engine/time/Time.h"

#include <cmath>

namespace engine {

void Time::BeginFrame(float deltaSeconds, double realDeltaSeconds) {
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        deltaSeconds = kFixedStep;
    }
    // Zero real time is accepted; the fallback is the already repaired game step.
    if (!(realDeltaSeconds >= 0.0) || !std::isfinite(realDeltaSeconds)) {
        realDeltaSeconds = deltaSeconds;
    }
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;
    realTime_ += realDeltaSeconds;
    ++frameCount_;
}

}  // namespace engine
