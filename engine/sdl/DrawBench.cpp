/*
 * Times whole frames, each one event pump, game step and draw, and condenses the times into a
 * median, a 99th percentile and a worst case in milliseconds; peak memory is read separately from
 * the operating system.
 */
#include "engine/sdl/DrawBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine::sdl {

namespace {

double Percentile(const std::vector<double>& sorted, double percent) {
    // Ranks count from 1: 50 percent of 5 times is 2.5, rounded up to the third smallest. The list
    // must be sorted and not empty.
    const auto rank =
        static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameTimeSummary Summarise(std::vector<double> seconds) {
    FrameTimeSummary summary;
    if (seconds.empty()) {
        return summary;
    }
    std::sort(seconds.begin(), seconds.end());
    summary.frames = static_cast<int>(seconds.size());
    summary.medianMs = Percentile(seconds, 50.0) * 1000.0;
    summary.p99Ms = Percentile(seconds, 99.0) * 1000.0;
    summary.worstMs = seconds.back() * 1000.0;
    return summary;
}

std::vector<double> MeasureFrames(Engine& engine, FrameLoop::Host& host, int frames, int warmUp) {
    std::vector<double> times;
    times.reserve(static_cast<size_t>(std::max(frames, 0)));
    for (int i = 0; i < warmUp + frames; ++i) {
        const double start = host.Now();
        // A closed window ends the run early, so fewer than `frames` times may come back.
        if (!host.PumpEvents()) {
            break;
        }
        engine.Frame();
        host.Draw();
        if (i >= warmUp) {
            times.push_back(host.Now() - start);
        }
    }
    return times;
}

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kilobytes
}

}  // namespace engine::sdl
