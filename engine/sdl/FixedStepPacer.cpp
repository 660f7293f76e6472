#include "engine/sdl/FixedStepPacer.h"

namespace engine::sdl {

int FixedStepPacer::StepsDue(double now) {
    int steps = 0;
    while (next_ <= now && steps < kMaxCatchUpSteps) {
        ++steps;
        next_ += step_;
    }
    if (next_ <= now) {
        next_ = now;  // still behind: the backlog is dropped, not raced after
    }
    return steps;
}

}  // namespace engine::sdl
