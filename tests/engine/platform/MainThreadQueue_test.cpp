/*
 * Checks that work posted to the main thread queue is held until the queue is run, either by the
 * engine at the start of a frame or directly through RunPending.
 */
#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using Log = std::vector<std::string>;

TEST(MainThreadQueueTest, WorkFromAnotherThreadRunsAtTheStartOfTheNextFrameInOrder) {
    Log log;  // outlives the runner, whose objects write to it as they go
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    auto* recorder =
        engine.CreateObject("a")->AddComponent<testing_support::CallbackRecorder>(log, "a");
    // Gets the recorder's first-frame callbacks out of the way, so that the log checked below
    // holds one plain frame.
    runner.Step();
    log.clear();

    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            engine.mainThread().Post([&log, i] { log.push_back("work" + std::to_string(i)); });
        }
    });
    // Joined before the next frame runs, so all three posts are in and the count is settled.
    worker.join();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.mainThread().pendingCount(), 3u);

    runner.Step();
    EXPECT_EQ(log, (Log{"work0", "work1", "work2", "a.update", "a.late"}));
    (void)recorder;
}

TEST(MainThreadQueueTest, WorkPostedWhileTheQueueRunsWaitsForTheFrameAfter) {
    engine::MainThreadQueue queue;
    Log log;
    queue.Post([&] {
        log.push_back("first");
        queue.Post([&] { log.push_back("posted by first"); });
    });
    // Takes on only what was queued when the run began; otherwise work that keeps posting itself
    // could hold up a frame for ever.
    queue.RunPending();
    EXPECT_EQ(log, (Log{"first"}));
    queue.RunPending();
    EXPECT_EQ(log, (Log{"first", "posted by first"}));
}

}  // namespace
