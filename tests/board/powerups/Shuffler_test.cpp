#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;

std::map<int, int> CountsById(const BoardController& board) {
    std::map<int, int> counts;
    for (const Tile* tile : board.grid) {
        if (tile != nullptr && tile->chip) {
            ++counts[tile->chip->id];
        }
    }
    return counts;
}

// The shuffler is the board's own reshuffle on the same step timer, started by the player on
// any chip, covered ones too: every free chip but the hedgehog may move, none is lost, and the
// board does not count it as a reshuffle for want of a move.
TEST(ShufflerTest, ItPlaysTheReshuffleOnTheStepTimer) {
    PowerupHarness p(5);
    p.Load("moves: 9\n1 2 1 1\n2 3 4 5\n3 4 5/i1 6\n4 5 6 7\n");
    BoardController& board = p.board();
    const std::map<int, int> counts = CountsById(board);
    const std::string before = p.h().Board();
    p.h().TakePlayedClips();
    p.Select(HandPowerups::kShuffler);
    p.ReleaseOver(2, 2);
    ASSERT_EQ(board.handPowerupId, HandPowerups::kShuffler);
    EXPECT_EQ(board.handPowerupPositions.size(), 14u) << "all but the boxed chip and the hedgehog";
    EXPECT_TRUE(board.needCheckNoMoves);
    const std::vector<std::string> played = p.h().TakePlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "pwpShuffler"), played.end());
    // The first step 100 ms after the release, then one a frame.
    p.h().runner().Step(5);
    EXPECT_EQ(board.handPowerupPositions.size(), 14u);
    p.h().runner().Step(2);
    EXPECT_LT(board.handPowerupPositions.size(), 14u);
    ASSERT_TRUE(p.RunUntilEnded());
    EXPECT_EQ(board.noMovesCounter, 0);
    ASSERT_TRUE(p.h().RunUntilSettled());
    EXPECT_EQ(CountsById(board), counts);
    EXPECT_NE(p.h().Board(), before);
    EXPECT_EQ(p.h().Cell(2, 2), "5/i1");
    EXPECT_EQ(p.h().Cell(3, 3), "7");
}

}  // namespace
