#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace engine {
class Engine;
}

namespace engine::sdl {

// The window's main loop: it runs as many fixed 1/60 s game steps as real time asks for
// (FixedStepPacer), then draws once. What it needs of a window is the small Host below, so
// the loop runs the same against a test's null host with a clock of its own.
//
// While the window is away (minimised or hidden) the game is paused: the loop keeps hearing
// the window but runs no step and draws nothing, and on its return the steps start afresh
// instead of racing after the time away (the wall clock's timers, such as the lives refill,
// catch up by themselves). When the run ends, however it ends, the game is paused once more
// before the engine goes away, so what a trip to the background saves is saved at quit too.
class FrameLoop {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // Seconds on a steady clock.
        virtual double Now() = 0;
        // Feeds what the player did since the last call into the engine's input; false once
        // the player asked to close. Called before every step, so input lands on the step it
        // happened before even when several steps run at once.
        virtual bool PumpEvents() = 0;
        // Whether the window is away (minimised or hidden), which pauses the game; the host
        // tells the engine itself when that changes, from PumpEvents.
        virtual bool Paused() = 0;
        // Draws the scene as it stands, once.
        virtual void Draw() = 0;
        // Sleeps until the clock reads `seconds`.
        virtual void WaitUntil(double seconds) = 0;
    };

    struct Options {
        double seconds = 0.0;  // real seconds to run; 0 runs until closed
        uint64_t frames = 0;   // stop once this many frames have run and been drawn; 0: no limit
        const std::atomic<bool>* stop = nullptr;
        // Called after each frame with the frame number.
        std::function<void(uint64_t)> afterFrame;
    };

    enum class End { Closed, TimeUp, FramesDone, Stopped };
    struct Result {
        uint64_t frames = 0;
        End end = End::Closed;
    };

    // How long the loop sleeps between looks at a window that is away.
    static constexpr double kAwayPollSeconds = 0.05;

    static Result Run(Engine& engine, Host& host, const Options& options);

private:
    static Result RunFrames(Engine& engine, Host& host, const Options& options);
};

}  // namespace engine::sdl
