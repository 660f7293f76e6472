/*
 * Runs fixed game steps whenever the steady clock reaches their due time and sleeps in between.
 * The stop flag and time limit are checked once per pass, so a pass finishes its steps before the
 * run ends.
 */
#include "engine/headless/PacedLoop.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
constexpr int kMaxCatchUpSteps = 5;
}

uint64_t PacedLoop::Run(Engine& engine, const Options& options) {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration<double>(Time::kFixedStep);
    const auto start = Clock::now();
    auto next = start;
    uint64_t frames = 0;
    for (;;) {
        if (options.stop && options.stop->load()) {
            break;
        }
        const auto now = Clock::now();
        if (options.seconds > 0.0 &&
            std::chrono::duration<double>(now - start).count() >= options.seconds) {
            break;
        }
        int steps = 0;
        // A pass that begins ten steps behind runs five of them and leaves the remaining backlog
        // to the check below.
        while (next <= now && steps < kMaxCatchUpSteps) {
            engine.Frame(Time::kFixedStep, Time::kFixedStep);
            ++frames;
            ++steps;
            // The due time advances by whole steps from the last due time, not from now, so late
            // wake-ups don't add up to drift.
            next += std::chrono::duration_cast<Clock::duration>(step);
            if (options.afterFrame) {
                options.afterFrame(frames);
            }
        }
        if (next <= now) {
            next = now;  // too far behind: drop the backlog instead of racing to catch up
        }
        std::this_thread::sleep_until(next);
    }
    engine.SetApplicationPaused(true);
    return frames;
}

}  // namespace engine
