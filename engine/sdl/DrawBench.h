#pragma once

#include <vector>

#include "engine/sdl/FrameLoop.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

// Frame times of a running scene, for the window's benchmark (quillmere --bench-draw).
struct FrameTimeSummary {
    int frames = 0;
    double medianMs = 0.0;
    double p99Ms = 0.0;  // 99th percentile: 1 frame in 100 takes longer
    double worstMs = 0.0;
};

// Nearest-rank percentiles of frame times given in seconds.
FrameTimeSummary Summarise(std::vector<double> seconds);

// Runs `warmUp` frames unmeasured (first draws load the pictures), then `frames` frames as
// fast as they go, each one game step and one draw, and gives how long each took in
// seconds.
std::vector<double> MeasureFrames(Engine& engine, FrameLoop::Host& host, int frames, int warmUp);

// The most memory the process has held so far, in megabytes.
double PeakMemoryMegabytes();

}  // namespace engine::sdl
