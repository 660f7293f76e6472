/*
 * Runs coroutines on a component and checks on which frame each kind of wait resumes them, and
 * what ends them early. Host writes entries as "what@frame", so a log shows both order and timing.
 * A routine runs up to its first wait inside StartRoutine, at frame 0 in these tests; after that
 * the engine's frames carry it on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

using engine::Routine;

struct Host : engine::Behaviour {
    std::vector<std::string> log;
    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
    // Marks the late update of each frame, against which the end-of-frame wait can be ordered.
    // Tests that don't need it filter it out.
    void LateUpdate() override { Note("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    Host& host() { return *host_; }
    engine::Engine& engine() { return runner.engine(); }

    // Must stay declared before host_, whose initializer already creates an object in this
    // runner's engine.
    engine::HeadlessRunner runner;
    Host* host_ = engine().CreateObject("host")->AddComponent<Host>();
};

Routine Waits(Host& h) {
    h.Note("begin");
    co_await engine::NextFrame();
    h.Note("next");
    co_await engine::WaitFrames(3);
    h.Note("frames");
    co_await engine::WaitEndOfFrame();
    h.Note("end-of-frame");
}

TEST_F(RoutineTest, FrameWaitsResumeOnTheirFrames) {
    host().StartRoutine(Waits(host()));
    runner.Step(5);
    // Keeps just the late update of frame 4, to show that the end-of-frame wait resumes after it
    // and in the same frame. The three-frame wait began at frame 1 and so ends at 4.
    std::erase_if(host().log, [](const std::string& s) {
        return s.starts_with("late") && s != "late@4";
    });
    EXPECT_EQ(host().log, (std::vector<std::string>{"begin@0", "next@1", "frames@4", "late@4",
                                                    "end-of-frame@4"}));
}

Routine Clocks(Host& h, bool real, double seconds) {
    if (real) {
        co_await engine::WaitRealSeconds(seconds);
    } else {
        co_await engine::WaitSeconds(seconds);
    }
    h.Note(real ? "real" : "game");
}

TEST_F(RoutineTest, SecondWaitsFollowTheirOwnClock) {
    host().StartRoutine(Clocks(host(), false, 0.5));
    host().StartRoutine(Clocks(host(), true, 0.5));
    // The real clock runs twice as fast as the game clock here.
    for (int i = 0; i < 40; ++i) {
        // Both steps are powers of two, so the sums are exact: half a second is 32 game steps of
        // 1/64 but 16 real steps of 1/32.
        engine().Frame(1.0f / 64.0f, 1.0 / 32.0);
    }
    std::erase_if(host().log, [](const std::string& s) { return s.starts_with("late"); });
    EXPECT_EQ(host().log, (std::vector<std::string>{"real@16", "game@32"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillLastsAFrame) {
    host().StartRoutine(Clocks(host(), false, 0.0));
    runner.Step();
    // Being first in the log also shows that the routine resumed ahead of that frame's late
    // update.
    EXPECT_EQ(host().log.front(), "game@1");
}

Routine UntilFlag(Host& h, const bool& flag) {
    // Holds the flag by reference, so that a change made by the test between frames is seen; the
    // flag must outlive the wait.
    co_await engine::WaitUntil([&flag] { return flag; });
    h.Note("flag");
}

Routine Child(Host& h) {
    co_await engine::NextFrame();
    h.Note("child");
}

Routine Parent(Host& h) {
    // Waits for the whole child and goes on in the frame in which it finishes. The second child
    // starts in that same frame, 1, so its own wait ends at frame 2.
    co_await Child(h);
    h.Note("parent");
    co_await Child(h);
    h.Note("parent-again");
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool flag = false;
    host().StartRoutine(UntilFlag(host(), flag));
    host().StartRoutine(Parent(host()));
    runner.Step(2);
    flag = true;
    runner.Step(1);
    std::erase_if(host().log, [](const std::string& s) { return s.starts_with("late"); });
    EXPECT_EQ(host().log, (std::vector<std::string>{"child@1", "parent@1", "child@2",
                                                    "parent-again@2", "flag@3"}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

Routine StopsItself(Host& h, engine::RoutineId& self, int& ticks) {
    for (;;) {
        // The third pass is the earliest safe use here of self: the first runs inside
        // StartRoutine, before the caller has stored the id. After the stop the code still runs on
        // to its next wait and is not resumed.
        if (++ticks == 3) {
            h.StopRoutine(self);
        }
        co_await engine::NextFrame();
    }
}

TEST_F(RoutineTest, RoutinesStopOnRequestAndWithTheirObject) {
    int stopped = 0, deactivated = 0, destroyed = 0, self = 0;
    engine::RoutineId id = host().StartRoutine(Forever(stopped));
    Host* other = engine().CreateObject("other")->AddComponent<Host>();
    Host* doomed = engine().CreateObject("doomed")->AddComponent<Host>();
    other->StartRoutine(Forever(deactivated));
    doomed->StartRoutine(Forever(destroyed));
    engine::RoutineId selfId = 0;
    selfId = host().StartRoutine(StopsItself(host(), selfId, self));
    // Each counter stands at 3 now: one pass at the start and one for each of the two frames.
    runner.Step(2);

    host().StopRoutine(id);
    other->gameObject().SetActive(false);
    // Destroying the object ends its routine at once. If it ran on until the object goes at the
    // frame's end, the count would reach 4.
    engine().Destroy(&doomed->gameObject());
    runner.Step(5);
    // Switching the object on again must not revive the routine that ended when it was switched
    // off.
    other->gameObject().SetActive(true);
    runner.Step(5);

    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(deactivated, 3);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(self, 3);
    EXPECT_FALSE(engine().routines().IsRunning(selfId));
    EXPECT_EQ(engine().routines().count(), 0u);
    // The object can still start new routines, and a real id is not 0. This comes after the counts
    // because starting adds a tick to one of them.
    EXPECT_EQ(other->StartRoutine(Forever(deactivated)) != 0, true);
}

}  // namespace
