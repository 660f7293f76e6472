#include "engine/sdl/BandWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using engine::sdl::BandWorkers;

// Every band once per run, however many threads share them, run after run; a run of one band
// or none needs no helper.
TEST(BandWorkersTest, EachJobRunsOnceAndRunReturnsWhenAllHaveRun) {
    for (int helpers : {0, 3}) {
        SCOPED_TRACE(helpers);
        BandWorkers workers(helpers);
        EXPECT_EQ(workers.helpers(), helpers);
        for (int count : {0, 1, 2, 30, 117}) {
            for (int run = 0; run < 3; ++run) {
                std::vector<std::atomic<int>> times(static_cast<size_t>(count));
                workers.Run(count, [&](int i) { times[static_cast<size_t>(i)].fetch_add(1); });
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(times[static_cast<size_t>(i)].load(), 1)
                        << "job " << i << " of " << count;
                }
            }
        }
    }
}

}  // namespace
