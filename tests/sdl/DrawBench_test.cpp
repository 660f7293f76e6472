/*
 * Frame times go in as seconds, unsorted, and come out as a count with millisecond figures.
 */
#include "engine/sdl/DrawBench.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DrawBenchTest, SummaryTakesNearestRankPercentiles) {
    std::vector<double> seconds;
    for (int i = 200; i >= 1; --i) {
        seconds.push_back(i / 1000.0);  // 1 ms to 200 ms, out of order
    }
    const engine::sdl::FrameTimeSummary summary = engine::sdl::Summarise(seconds);
    EXPECT_EQ(summary.frames, 200);
    // Rank 0.5 x 200 = 100 picks the 100 ms entry itself; averaging the middle pair would give
    // 100.5.
    EXPECT_DOUBLE_EQ(summary.medianMs, 100.0);
    EXPECT_DOUBLE_EQ(summary.p99Ms, 198.0);
    EXPECT_DOUBLE_EQ(summary.worstMs, 200.0);
    EXPECT_EQ(engine::sdl::Summarise({}).frames, 0);
}

}  // namespace
