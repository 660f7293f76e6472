#include "engine/sdl/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/sdl/FixedStepPacer.h"

namespace engine::sdl {

FrameLoop::Result FrameLoop::Run(Engine& engine, Host& host, const Options& options) {
    const Result result = RunFrames(engine, host, options);
    // The engine hears a pause only when it is not paused already (a window closed while
    // minimised saves once).
    engine.SetApplicationPaused(true);
    return result;
}

FrameLoop::Result FrameLoop::RunFrames(Engine& engine, Host& host, const Options& options) {
    FixedStepPacer pacer;
    const double start = host.Now();
    double lastFrame = start - Time::kFixedStep;
    pacer.Start(start);
    Result result;
    for (;;) {
        if (options.stop && options.stop->load()) {
            result.end = End::Stopped;
            return result;
        }
        const double now = host.Now();
        if (options.seconds > 0.0 && now - start >= options.seconds) {
            result.end = End::TimeUp;
            return result;
        }
        if (host.Paused()) {
            if (!host.PumpEvents()) {
                result.end = End::Closed;
                return result;
            }
            if (host.Paused()) {
                host.WaitUntil(now + kAwayPollSeconds);
            } else {
                pacer.Start(host.Now());
            }
            continue;
        }
        const int steps = pacer.StepsDue(now);
        int ran = 0;
        for (int i = 0; i < steps; ++i) {
            if (!host.PumpEvents()) {
                result.end = End::Closed;
                return result;
            }
            if (host.Paused()) {
                break;
            }
            // The game moves by the fixed step; only the real clock hears how long it took.
            const double real = host.Now();
            engine.Frame(Time::kFixedStep, real - lastFrame);
            lastFrame = real;
            ++ran;
            ++result.frames;
            if (options.afterFrame) {
                options.afterFrame(result.frames);
            }
            if (options.frames > 0 && result.frames >= options.frames) {
                host.Draw();
                result.end = End::FramesDone;
                return result;
            }
        }
        // A window that went away between the steps shows the last picture drawn before.
        if (ran > 0 && !host.Paused()) {
            host.Draw();
        } else if (steps == 0) {
            if (!host.PumpEvents()) {
                result.end = End::Closed;
                return result;
            }
            host.WaitUntil(pacer.nextStepTime());
        }
    }
}

}  // namespace engine::sdl
