#include "engine/sdl/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::sdl::FrameLoop;

// The null window: a clock that moves only when told, and a record of what the loop did.
class NullHost final : public FrameLoop::Host {
public:
    double Now() override { return clock; }
    bool PumpEvents() override {
        log.push_back("pump");
        return ++pumps <= closeAfterPumps;
    }
    void Draw() override { log.push_back("draw"); }
    void WaitUntil(double seconds) override {
        log.push_back("wait");
        clock = seconds + frameCost;
    }

    double clock = 0.0;
    double frameCost = 0.0;  // how far the clock moves past each wait
    int pumps = 0;
    int closeAfterPumps = 1 << 30;
    std::vector<std::string> log;
};

// A frame is a fixed step however late it runs, and it is drawn once after the steps that
// real time asked for.
TEST(FrameLoopTest, StepsAsRealTimeAsksThenDrawsOnce) {
    engine::Engine engine;
    NullHost host;
    host.frameCost = 3.5 / 60.0;  // each wait oversleeps by three and a half steps
    FrameLoop::Options options;
    options.frames = 5;
    std::vector<float> steps;
    options.afterFrame = [&](uint64_t) { steps.push_back(engine.time().deltaTime()); };
    const FrameLoop::Result result = FrameLoop::Run(engine, host, options);

    EXPECT_EQ(result.end, FrameLoop::End::FramesDone);
    EXPECT_EQ(result.frames, 5u);
    EXPECT_EQ(engine.time().frameCount(), 5u);
    for (const float step : steps) {
        EXPECT_FLOAT_EQ(step, engine::Time::kFixedStep);
    }
    const std::vector<std::string> expected = {
        "pump", "draw",                          // the first step is due at once
        "pump", "wait",                          // nothing due yet: sleep
        "pump", "pump", "pump", "pump", "draw",  // overslept: four steps, one draw
    };
    EXPECT_EQ(host.log, expected);
}

TEST(FrameLoopTest, ClosingTheWindowEndsTheLoopBeforeTheNextStep) {
    engine::Engine engine;
    NullHost host;
    host.frameCost = 1.0 / 60.0;
    host.closeAfterPumps = 3;
    const FrameLoop::Result result = FrameLoop::Run(engine, host, {});
    EXPECT_EQ(result.end, FrameLoop::End::Closed);
    EXPECT_EQ(engine.time().frameCount(), 2u);
}

TEST(FrameLoopTest, RunsForTheSecondsAsked) {
    engine::Engine engine;
    NullHost host;
    host.frameCost = 0.25;
    FrameLoop::Options options;
    options.seconds = 1.0;
    const FrameLoop::Result result = FrameLoop::Run(engine, host, options);
    EXPECT_EQ(result.end, FrameLoop::End::TimeUp);
    EXPECT_GT(result.frames, 0u);
}

}  // namespace
