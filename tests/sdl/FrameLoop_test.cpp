#include "engine/sdl/FrameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using engine::sdl::FrameLoop;

// The null window: a clock that moves only when told, and a record of what the loop did.
// It can be away (minimised) from one pump to another, and then pauses the engine as the
// window's event pump does.
class NullHost final : public FrameLoop::Host {
public:
    double Now() override { return clock; }
    bool PumpEvents() override {
        log.push_back("pump");
        ++pumps;
        const bool nowAway = pumps >= awayAtPump && pumps < backAtPump;
        if (nowAway != away) {
            away = nowAway;
            log.push_back(away ? "away" : "back");
            if (engine) {
                engine->SetApplicationPaused(away);
            }
        }
        return pumps <= closeAfterPumps;
    }
    bool Paused() override { return away; }
    void Draw() override { log.push_back("draw"); }
    void WaitUntil(double seconds) override {
        log.push_back("wait");
        clock = seconds + frameCost;
    }

    double clock = 0.0;
    double frameCost = 0.0;  // how far the clock moves past each wait
    int pumps = 0;
    int closeAfterPumps = 1 << 30;
    int awayAtPump = INT_MAX;  // away from this pump on...
    int backAtPump = INT_MAX;  // ...until this one
    bool away = false;
    engine::Engine* engine = nullptr;
    std::vector<std::string> log;
};

// What the game's behaviours heard of pauses and resumes; made before the engine, which
// writes to it until it goes.
class PauseLog {
public:
    void Listen(engine::Engine& engine) {
        engine.CreateObject("listener")
            ->AddComponent<testing_support::CallbackRecorder>(all_, "game");
    }
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const std::string& entry : all_) {
            if (entry == "game.pause" || entry == "game.resume") {
                heard.push_back(entry);
            }
        }
        return heard;
    }

private:
    std::vector<std::string> all_;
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

// Minimised, the game stands still and nothing is drawn while the window is still heard; back,
// it steps on from where it was, without a burst of steps for the time away.
TEST(FrameLoopTest, AWindowAwayPausesTheGameAndRunsNoStep) {
    PauseLog pauses;
    engine::Engine engine;
    pauses.Listen(engine);
    NullHost host;
    host.engine = &engine;
    host.awayAtPump = 3;
    host.backAtPump = 5;
    FrameLoop::Options options;
    options.frames = 3;
    const FrameLoop::Result result = FrameLoop::Run(engine, host, options);

    EXPECT_EQ(result.end, FrameLoop::End::FramesDone);
    EXPECT_EQ(engine.time().frameCount(), 3u);
    const std::vector<std::string> expected = {
        "pump", "draw",                  // frame 1
        "pump", "wait",                  // nothing due yet
        "pump", "away",                  // minimised just before frame 2: no step, no draw
        "pump", "wait",                  // still away: look again a little later
        "pump", "back",                  // restored...
        "pump", "draw",                  // ...frame 2 at once, one step although three were missed
        "pump", "wait", "pump", "draw",  // frame 3
    };
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(pauses.Heard(), (std::vector<std::string>{"game.pause", "game.resume", "game.pause"}))
        << "away, back, and the pause at the end of the run";
}

// However a run ends, the game hears one pause before the engine goes away, and none more
// when the window was away already.
TEST(FrameLoopTest, TheRunEndsWithOnePause) {
    struct Case {
        const char* name;
        FrameLoop::End end;
        bool awayAtEnd;
    };
    for (const Case& c : {Case{"closed", FrameLoop::End::Closed, false},
                          Case{"closed while minimised", FrameLoop::End::Closed, true},
                          Case{"time up", FrameLoop::End::TimeUp, false},
                          Case{"time up while minimised", FrameLoop::End::TimeUp, true},
                          Case{"through its frames", FrameLoop::End::FramesDone, false},
                          Case{"stopped", FrameLoop::End::Stopped, false}}) {
        SCOPED_TRACE(c.name);
        PauseLog pauses;
        engine::Engine engine;
        pauses.Listen(engine);
        NullHost host;
        host.engine = &engine;
        host.frameCost = 1.0 / 60.0;
        if (c.awayAtEnd) {
            host.awayAtPump = 3;
        }
        std::atomic<bool> stop{false};
        FrameLoop::Options options;
        switch (c.end) {
            case FrameLoop::End::Closed:
                host.closeAfterPumps = 6;
                break;
            case FrameLoop::End::TimeUp:
                options.seconds = 0.5;
                break;
            case FrameLoop::End::FramesDone:
                options.frames = 4;
                break;
            case FrameLoop::End::Stopped:
                options.stop = &stop;
                options.afterFrame = [&](uint64_t frame) { stop = frame >= 2; };
                break;
        }
        EXPECT_EQ(FrameLoop::Run(engine, host, options).end, c.end);
        EXPECT_EQ(pauses.Heard(), (std::vector<std::string>{"game.pause"}));
        EXPECT_TRUE(engine.applicationPaused());
    }
}

}  // namespace
