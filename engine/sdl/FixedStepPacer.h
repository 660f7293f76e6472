#pragma once

#include "engine/time/Time.h"

namespace engine::sdl {

// Decides how many fixed game steps real time asks for. The game always advances by the
// engine's fixed step, never by the time a frame took, so a window run and a headless run of
// the same inputs give the same state; a slow frame is made up by extra steps, at most
// kMaxCatchUpSteps at a time, and a longer stall is dropped instead of raced after (the
// spiral of death).
class FixedStepPacer {
public:
    static constexpr int kMaxCatchUpSteps = 5;

    explicit FixedStepPacer(double stepSeconds = Time::kFixedStep) : step_(stepSeconds) {}

    // The first step is due at `now`.
    void Start(double now) { next_ = now; }
    // Steps to run now (0 to kMaxCatchUpSteps); the schedule moves on by as many steps.
    int StepsDue(double now);
    // When the next step is due, on the clock given to Start.
    double nextStepTime() const { return next_; }

private:
    double step_;
    double next_ = 0.0;
};

}  // namespace engine::sdl
