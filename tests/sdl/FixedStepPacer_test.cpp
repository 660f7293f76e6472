#include "engine/sdl/FixedStepPacer.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FixedStepPacer;

constexpr double kStep = 1.0 / 60.0;

TEST(FixedStepPacerTest, RunsOneStepPerSixtiethOfASecond) {
    FixedStepPacer pacer;
    pacer.Start(10.0);
    EXPECT_EQ(pacer.StepsDue(10.0), 1);
    EXPECT_EQ(pacer.StepsDue(10.0 + 0.5 * kStep), 0);
    EXPECT_EQ(pacer.StepsDue(10.0 + 1.01 * kStep), 1);
    // A frame that took three steps' time is made up by three steps.
    EXPECT_EQ(pacer.StepsDue(10.0 + 4.01 * kStep), 3);
    EXPECT_NEAR(pacer.nextStepTime(), 10.0 + 5 * kStep, 1e-6);
}

// A stall longer than the catch-up cap is dropped, not raced after: the game slows down for
// a moment instead of running hundreds of steps in a row.
TEST(FixedStepPacerTest, CapsCatchUpAndDropsTheBacklog) {
    FixedStepPacer pacer;
    pacer.Start(0.0);
    EXPECT_EQ(pacer.StepsDue(2.0), FixedStepPacer::kMaxCatchUpSteps);
    EXPECT_EQ(pacer.StepsDue(2.0), 1);
    EXPECT_EQ(pacer.StepsDue(2.0), 0);
    EXPECT_EQ(pacer.StepsDue(2.0 + 1.01 * kStep), 1);
}

}  // namespace
