/*
 * Checks what a match does to the matched cells and to those beside them, and how fruits and coins
 * are collected at the foot of a column. The line cases stop right after the first match test and
 * compare the whole board as text, before falls and refills hide the result. The collecting cases
 * run until the board settles, since the piece first has to fall into place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "common/Constans.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// The board right after its first match test, started without settling.
struct Matched {
    BoardHarness h;
    explicit Matched(const char* board) {
        h.game().StartLevel(BoardText::Parse(board).value(), 1);
        // EXPECT is used because gtest's fatal assertions return from the function and so cannot
        // stand in a constructor.
        EXPECT_TRUE(h.RunUntilMatched());
    }
};

TEST(BoardMatchingTest, WhatALineDoesToItsCellsAndNeighbours) {
    struct Case {
        const char* name;
        const char* board;
        const char* after;
    };
    // A star marks a cell whose chip is going away. In the second case the line is of colour 1, so
    // j11 loses its jelly while j21 keeps it. In the gold case the green of (0, 0) spreads to (0,
    // 1), but (0, 2) just drops from g2 to g1.
    const Case cases[] = {
        {"a chained chip matches, loses its chain and stays", "1 1 1/c2\n2 3 4\n3 4 2",
         "* * 1/c1\n2 3 4\n3 4 2"},
        {"boxes and ivy beside it break; a jelly only of the line's colour",
         "1 1 1 2\n4/i2 5/j11 6/j21 3/v\n2 3 4 5\n3 4 5 6",
         "* * * 2\n4/i1 5 6/j21 3/v\n2 3 4 5\n3 4 5 6"},
        {"a layer under the monster's cover is not hit", "1 1 1\n4/i1M 5/vM 6/j11M\n2 3 4",
         "* * *\n4/i1M 5/vM 6/j11M\n2 3 4"},
        {"gold under the line breaks and does not turn green with its group",
         "1/e 1 1/g2\n2 3 4\n3 4 2", "*/e */e */g1\n2 3 4\n3 4 2"},
        {"a group away from green tiles paints nothing", "1 1 1/g1\n2 3 4\n3 4 2",
         "* * *\n2 3 4\n3 4 2"},
        {"a bush beside two matched cells loses one level", "1 1 1\n1 b3 2\n1 3 4",
         "B1 * *\n* * 2\n* 3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matched m(c.board);
        EXPECT_EQ(m.h.Board(), BoardText::Normalize(c.after));
    }
}

TEST(BoardMatchingTest, ABushBesideALineComesBackOneLevelLower) {
    Matched m("1 1 1\n2 b3 3\n3 4 5");
    m.h.RunUntilSettled();
    // The level is sought in the whole text, so it does not matter where the bush stands once the
    // chips have fallen.
    const std::string board = m.h.Board();
    EXPECT_NE(board.find("b2"), std::string::npos) << board;
    EXPECT_EQ(board.find("b3"), std::string::npos) << board;
}

TEST(BoardMatchingTest, AFruitOnACatcherIsCollectedAndOwedBack) {
    BoardHarness h;
    // The fruit falls from row 0 to the catcher at (2, 0). Collecting it takes the objective from
    // 2 to 1 and leaves one fruit for the creators to bring back.
    h.game().StartLevel(BoardText::Parse("objective: 501 2\nF . .\n_ . .\n_/f . .").value(), 1);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.Cell(2, 0), "_/f");
    EXPECT_EQ(h.board().newFruitsToGenerate, 1);
    EXPECT_EQ(h.game().objectivesState[0].count, 1);
}

// The board is not settled while the collected coin is on its way out; the coins are saved
// at once.
TEST(BoardMatchingTest, ACoinOnTheLastTileOfItsColumnIsCollected) {
    BoardHarness h;
    // The profile is a singleton shared by all tests, so it is reset first; otherwise coins from
    // elsewhere would spoil the exact sum below.
    ProfileManager::instance().ClearProfile();
    h.game().StartLevel(BoardText::Parse("C . .\n_ . .\n_ . .").value(), 1);
    ASSERT_TRUE(h.RunUntilSettled());
    // The coin has dropped two rows to the last tile and is gone from it, leaving the tile empty.
    EXPECT_EQ(h.Cell(2, 0), "_");
    const std::vector<std::string> played = h.TakePlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "claimReward"), 1);
    EXPECT_EQ(ProfileManager::instance().profile.coins, Constans::coinsOnStart + 5);
}

}  // namespace
