#include "engine/headless/HeadlessRunner.h"

namespace engine {

void HeadlessRunner::Step(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        engine_.Frame(Time::kFixedStep, Time::kFixedStep);
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames; ++i) {
        engine_.Frame(Time::kFixedStep, Time::kFixedStep);
        if (condition()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
