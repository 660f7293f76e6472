#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

// No swap on it makes a line, except moving (1, 2) up. The two liners in the corner, which
// no test moves, keep it from ever running out of moves.
constexpr const char* kBoard = R"(
moves: 10
1 1 2 3 .
3 4 1 5 .
5 6 2 4 .
2 3 4 5 .
. . . H4 V5
)";

TEST(BoardSwapTest, ARefusedSwapIsUndoneAndSpendsNoMove) {
    BoardHarness h;
    h.Load(kBoard);
    const BoardHarness::Snapshot before = h.Take();
    h.Drag(2, 0, 2, 1);
    EXPECT_EQ(h.Take(), before);
    EXPECT_EQ(h.TakePlayedClips(), Names{"badMove"});
}

TEST(BoardSwapTest, RefusedSwapsInARowShortenTheHintDelayOnceUntilAChipIsDestroyed) {
    BoardHarness h;
    h.Load(kBoard);
    const float delays[] = {20.0f, 4.0f, 4.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        h.Drag(3, 0, 3, 1);
        EXPECT_EQ(h.board().forceTipAfterBadMovesCounter, i + 1);
        EXPECT_EQ(h.game().tipShowTime, delays[i]);
    }
    h.Drag(1, 2, 0, 2);
    EXPECT_EQ(h.board().forceTipAfterBadMovesCounter, 0);
    EXPECT_EQ(h.game().tipShowTime, 20.0f);
}

TEST(BoardSwapTest, AMatchSpendsExactlyOneMoveHoweverLongTheCascade) {
    BoardHarness h;
    // The swap lines up row 2; the two chips above (2, 0) then fall into a column of three,
    // and the emptied column fills by diagonal slides. The liners in the corner keep a move
    // on the board.
    h.Load(R"(
moves: 10
2 5 6 3 .
2 6 5 4 .
1 1 4 1 .
2 3 5 6 .
. . . H4 V5
)");
    h.Drag(2, 3, 2, 2);
    EXPECT_EQ(h.Board(), BoardText::Normalize(R"(
_ _ _ 3 .
_ _ 6 4 .
_ 5 5 4 .
6 3 5 6 .
. . . H4 V5
)"));
    EXPECT_EQ(h.game().moves, 9);
    EXPECT_EQ(h.game().movesSpent, 1);
    EXPECT_EQ(h.game().points, 1500);
}

TEST(BoardSwapTest, BothHandsWork) {
    struct Case {
        const char* name;
        std::function<void(BoardHarness&)> hand;
    };
    const Case cases[] = {{"drag onto the neighbour", [](BoardHarness& h) { h.Drag(1, 2, 0, 2); }},
                          {"tap one, then the other",
                           [](BoardHarness& h) {
                               h.Tap(1, 2);
                               h.Tap(0, 2);
                           }},
                          {"forced", [](BoardHarness& h) {
                               h.board().ForceSwap(1, 2, 0, 2);
                               h.RunUntilSettled();
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(kBoard);
        c.hand(h);
        EXPECT_EQ(h.Board(),
                  BoardText::Normalize("_ _ _ 3 .\n3 4 2 5 .\n5 6 2 4 .\n2 3 4 5 .\n. . . H4 V5"));
        EXPECT_EQ(h.game().moves, 9);
    }
}

TEST(BoardSwapTest, BlockedOrEmptyCellsDeselect) {
    const char* blocked[] = {"1/c1", "1/i1", "1/j11", "1/s1", "1/v", "1/M", "_"};
    for (const char* cell : blocked) {
        SCOPED_TRACE(cell);
        BoardHarness h;
        // The liners in the corner keep a move on the board.
        h.Load(std::string("3 4 ") + cell + " .\n5 6 2 .\n2 3 4 .\n. . H4 V5");
        h.Tap(1, 0);
        EXPECT_EQ(h.board().overTile, h.tile(1, 0));
        h.Tap(0, 2);
        EXPECT_EQ(h.board().overTile, nullptr);
    }
    BoardHarness h;
    h.Load("3 4 2 .\n5 . 1 .\n2 3 4 .\n. . H4 V5");
    h.Tap(0, 0);
    h.Tap(1, 1);
    EXPECT_EQ(h.board().overTile, nullptr) << "a hole deselects";
}

TEST(BoardSwapTest, AHeldPressMakesOneSwapUntilReleased) {
    BoardHarness h;
    h.Load(kBoard);
    const BoardHarness::Snapshot before = h.Take();
    h.PressCell(3, 0);
    h.MovePointerTo(3, 1);  // a refused swap
    ASSERT_TRUE(h.RunUntilSettled());
    h.MovePointerTo(3, 2);
    h.MovePointerTo(2, 2);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.Take(), before);
    EXPECT_EQ(h.TakePlayedClips(), Names{"badMove"});
    h.ReleaseCell(2, 2);
    h.Drag(1, 2, 0, 2);
    EXPECT_EQ(h.game().moves, 9);
}

// On the border between two cells the pointer is over one of them only, so the press
// selects a cell and does not also swap it with its neighbour.
TEST(BoardSwapTest, OnePressNeverSelectsAndSwapsInOneFrame) {
    BoardHarness h;
    h.Load(kBoard);
    const BoardHarness::Snapshot before = h.Take();
    const engine::Vector2 a = h.CellWorld(0, 2);
    const engine::Vector2 b = h.CellWorld(1, 2);
    h.runner().PressAt({a.x, (a.y + b.y) / 2.0f});
    EXPECT_EQ(h.board().swapingTile1, nullptr);
    EXPECT_NE(h.board().overTile, nullptr);
    h.ReleaseCell(0, 0);
    h.RunUntilSettled();
    EXPECT_EQ(h.Take(), before);
}

TEST(BoardSwapTest, NoSwapIsReadBeforeTheLevelStartsOrAfterItIsWon) {
    BoardHarness h;
    h.Load(kBoard);
    // Won, its bonus phase over (that phase fires the board's specials itself), so whatever
    // changes on the board would be the swap's.
    h.game().finishLevelStep = 5;
    const BoardHarness::Snapshot before = h.Take();
    h.Drag(1, 2, 0, 2);
    EXPECT_EQ(h.Take(), before);
}

TEST(BoardSwapTest, AForcedSwapOfCellsTheBoardDoesNotHaveIsNotPlayed) {
    BoardHarness h;
    h.Load("1 1 2\n3 . 1\n5 6 2");
    const BoardHarness::Snapshot before = h.Take();
    h.board().ForceSwap(0, 0, 1, 1);
    h.board().ForceSwap(0, 0, 9, 9);
    h.board().ForceSwap(-1, 0, 0, 0);
    h.RunUntilSettled();
    EXPECT_EQ(h.Take(), before);
}

}  // namespace
