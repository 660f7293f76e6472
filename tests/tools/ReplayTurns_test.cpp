/*
 * Checks the lines ReplayTurns gives about thieves, ivy and the monster, on boards driven through
 * BoardHarness. The order of calls matters: StartLevel once after the load, StartMove before a
 * move to set the point its changes are counted from, then MoveLines to report them. MoveLines can
 * be asked again without a new move and then shows the state of that moment.
 */
#include "tools/ReplayTurns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "common/Enums.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Lines = std::vector<std::string>;

// Swapping 2,2 down lines up row 2, and 3,1 down then lines up row 4; the corner is out of
// reach of both.
constexpr const char* kRows = R"(
1 2 3 4 5
3 4 1 5 2
2 2 4 2 1
5 3 2 1 4
3 1 3 3 2
)";

// Puts the corner in place of the 1 at 0,0: "1t" makes the top row 1t 2 3 4 5. The rows begin with
// a newline, so the header needs none.
std::string WithCorner(const char* header, const char* corner) {
    std::string text = std::string(header) + kRows;
    text.replace(text.find("1 2 3 4 5"), 1, corner);
    return text;
}

// The drag turns row 2 from 2 2 4 2 1 into 2 2 2 2 1.
Lines PlayOneMove(BoardHarness& h, ReplayTurns& turns) {
    turns.StartMove(h.board(), h.game());
    h.Drag(2, 2, 3, 2);
    return turns.MoveLines(h.board(), h.game());
}

TEST(ReplayTurnsTest, ALevelWithoutMonsterThievesOrIvyGetsNoLines) {
    BoardHarness h;
    h.Load(WithCorner("moves: 10", "1"));
    ReplayTurns turns;
    turns.StartLevel(h.board(), h.game());
    EXPECT_EQ(PlayOneMove(h, turns), Lines{});
}

TEST(ReplayTurnsTest, ThievesSayWhatTheyTookThisMoveAndInAll) {
    BoardHarness h;
    h.Load(WithCorner("moves: 20", "1t"));
    ReplayTurns turns;
    turns.StartLevel(h.board(), h.game());
    EXPECT_EQ(PlayOneMove(h, turns), Lines{"thieves: 0 moves stolen, 0 in all"});
    // The thief began at 0,0. Its counter is set by hand so that the next move spent brings the
    // theft.
    h.tile(1, 0)->chip->thiefCounter = 1;  // it fell a row
    turns.StartMove(h.board(), h.game());
    h.Drag(0, 4, 1, 4);  // refused: no line, no move spent, no thief turn
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()), Lines{"thieves: 0 moves stolen, 0 in all"});
    turns.StartMove(h.board(), h.game());
    h.Drag(3, 1, 4, 1);
    // Stolen moves are not counted as spent: two swaps were taken, and the 5 come on top.
    EXPECT_EQ(h.game().movesSpent, 2);
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()), Lines{"thieves: 5 moves stolen, 5 in all"})
        << h.Board();
}

TEST(ReplayTurnsTest, IvySaysItsCellsAndWhereItGrew) {
    BoardHarness h;
    h.Load(WithCorner("objective: 1004 1", "1/v"));
    ReplayTurns turns;
    turns.StartLevel(h.board(), h.game());
    // The growth is aimed at 0,1 and 1,0; with the ivy at 0,0 that makes 1 + 2 = 3 cells.
    h.board().ForceGrassOnPositions(0, 1, DIRECTION::LEFT, 1, 0, DIRECTION::DOWN);
    EXPECT_EQ(PlayOneMove(h, turns), Lines{"ivy: 3 cells, grew onto 0,1; 1,0"});
    // A new start without a swap keeps the total but no longer names the earlier growth.
    turns.StartMove(h.board(), h.game());
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()), Lines{"ivy: 3 cells"});
}

TEST(ReplayTurnsTest, TheMonsterSaysItsHealthAndWhenItStrikesUntilItIsGone) {
    // A monster over 1,1..2,2; swapping 3,2 down lines up row 3 beside it.
    LevelDefinition level = BoardText::Parse(R"(
1 2   3   4 5
3 4/M 5/M 1 2
2 5/M 1/M 3 4
4 4   3   4 1
5 1   4   2 3
)")
                                .value();
    // The board text marks the monster's cells; its flag and parameters are set here, before the
    // level is loaded.
    level.haveMonster = true;
    level.monsterParams = {static_cast<int32_t>(MONSTER_TYPE::SNOWMAN), 1, 1, 2, 3, 1, 2};
    BoardHarness h;
    h.Load(level);
    ReplayTurns turns;
    turns.StartLevel(h.board(), h.game());
    turns.StartMove(h.board(), h.game());
    // Row 3 becomes 4 4 4 4 1. Two of those chips touch the monster, yet its health drops by just
    // one.
    h.Drag(3, 2, 4, 2);
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()),
              Lines{"monster: health 1 of 2, attacks in 2 moves"});
    // One move left takes the singular "move".
    h.board().monsterScript->actMovesCounter = 1;
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()),
              Lines{"monster: health 1 of 2, attacks in 1 move"});
    h.board().monsterScript->Hit();
    h.board().monsterScript->Kill();
    // Killed but still on the board: "gone" comes once the board has settled.
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()), Lines{"monster: health 0 of 2, killed"});
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(turns.MoveLines(h.board(), h.game()), Lines{"monster: gone"});
}

}  // namespace
