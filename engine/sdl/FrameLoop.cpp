#include "engine/sdl/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/sdl/FixedStepPacer.h"

namespace engine::sdl {

FrameLoop::Result FrameLoop::Run(Engine& engine, Host& host, const Options& options) {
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
        const int steps = pacer.StepsDue(now);
        for (int i = 0; i < steps; ++i) {
            if (!host.PumpEvents()) {
                result.end = End::Closed;
                return result;
            }
            // The game moves by the fixed step; only the real clock hears how long it took.
            const double real = host.Now();
            engine.Frame(Time::kFixedStep, real - lastFrame);
            lastFrame = real;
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
        if (steps > 0) {
            host.Draw();
        } else {
            if (!host.PumpEvents()) {
                result.end = End::Closed;
                return result;
            }
            host.WaitUntil(pacer.nextStepTime());
        }
    }
}

}  // namespace engine::sdl
