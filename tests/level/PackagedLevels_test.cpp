// The first packaged levels: each loads, lays out and plays move by move.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/BoardController.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

TEST(PackagedLevelsTest, TheFirstTenLevelsLoadAndPlay) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::optional<LevelDefinition> level =
            LevelManager::LoadLevel("level" + std::to_string(n));
        ASSERT_TRUE(level);
        BoardHarness h(static_cast<uint32_t>(n));
        h.Load(*level);
        const int moves = h.game().moves;
        int played = 0;
        // The level controller sees a settled board one frame later, and may find it won.
        for (; played < 5 && (h.runner().Step(), !h.game().IsLevelFinished()); ++played) {
            // The board's own hint: a swap that lines something up.
            const auto tip = h.board().GetTipPositions();
            ASSERT_TRUE(tip) << h.Board();
            h.Drag((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        }
        EXPECT_EQ(h.game().moves, moves - played);
        EXPECT_GT(h.game().points, 0);
    }
}

}  // namespace
