#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. The game clock and the real clock both start at 0 with the engine;
// headless runs advance both by the fixed step, the window advances the real clock by the
// time that really passed.
class Time {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Duration of the current frame in seconds; never zero.
    float deltaTime() const { return deltaTime_; }
    // Game clock: seconds of frames run since the engine started.
    double time() const { return time_; }
    // Real clock: seconds since the engine started.
    double realtimeSinceStartup() const { return realTime_; }
    // Number of the current frame; 1 for the first frame, 0 before any frame ran.
    uint64_t frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Starts a new frame. A step that is not a positive finite number becomes the fixed
    // step, so the game never sees a zero or broken frame time.
    void BeginFrame(float deltaSeconds, double realDeltaSeconds);

private:
    float deltaTime_ = kFixedStep;
    double time_ = 0.0;
    double realTime_ = 0.0;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace engine
