#include "engine/headless/PacedLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/CallbackRecorder.h"

namespace {

// Ctrl-C ends a headless run as closing the window ends a window's: the game hears one
// pause, so what a trip to the background saves is saved.
TEST(PacedLoopTest, AStoppedRunEndsWithOnePause) {
    std::vector<std::string> log;  // outlives the engine, which writes to it as it goes
    engine::Engine engine;
    engine.CreateObject("listener")->AddComponent<testing_support::CallbackRecorder>(log, "game");
    std::atomic<bool> stop{false};
    engine::PacedLoop::Options options;
    options.stop = &stop;
    options.afterFrame = [&](uint64_t frame) { stop = frame >= 2; };
    EXPECT_EQ(engine::PacedLoop::Run(engine, options), 2u);
    std::vector<std::string> pauses;
    for (const std::string& entry : log) {
        if (entry == "game.pause" || entry == "game.resume") {
            pauses.push_back(entry);
        }
    }
    EXPECT_EQ(pauses, (std::vector<std::string>{"game.pause"}));
    EXPECT_TRUE(engine.applicationPaused());
}

}  // namespace
