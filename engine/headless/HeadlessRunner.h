#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace engine {

// Drives an engine without a window: fixed 1/60 s frames, nothing drawn. Tests, the
// replay and simulation commands, and `make run` before a window exists, all run on it.
class HeadlessRunner {
public:
    explicit HeadlessRunner(EngineConfig config = {}) : engine_(config) {}

    Engine& engine() { return engine_; }

    // Runs `frames` frames.
    void Step(uint64_t frames = 1);
    // Runs frames until `condition` holds after a frame; returns false when it still does
    // not hold after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& condition, uint64_t maxFrames);

private:
    Engine engine_;
};

}  // namespace engine
