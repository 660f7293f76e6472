#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace engine {

// Runs an engine headless at the pace of real time: fixed 1/60 s game steps, as many as
// the real clock asks for (at most a few per pass, so a stall never snowballs). When the run
// ends (time up or stopped) the game is paused, as a window's run ends, so what a trip to the
// background saves is saved at quit too.
class PacedLoop {
public:
    struct Options {
        double seconds = 0.0;  // 0 runs until stopped
        const std::atomic<bool>* stop = nullptr;
        // Called after each frame with the frame number.
        std::function<void(uint64_t)> afterFrame;
    };

    // Returns the number of frames run.
    static uint64_t Run(Engine& engine, const Options& options);
};

}  // namespace engine
