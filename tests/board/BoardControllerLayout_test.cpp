/*
 * Checks how a level definition becomes a board: position and centring, the random starting fill,
 * coin catchers, correction of bad values and the reset between levels. Tests that need the raw
 * fill call StartLevel directly and read the tiles before any frame runs, while the others use
 * Load and look at the settled board. Random behaviour is tried over several seeds, since one
 * lucky seed would prove nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// A board of `dim` rows of `row` each.
std::string Rows(int dim, const std::string& row) {
    std::string text;
    for (int r = 0; r < dim; ++r) {
        text += row + "\n";
    }
    return text;
}

std::string Repeat(const std::string& cell, int count) {
    std::string row;
    for (int i = 0; i < count; ++i) {
        row += (i > 0 ? " " : "") + cell;
    }
    return row;
}

// Looking right and down from each cell is enough, because a line is met at its left or top end.
// The second and third cells may lie past the edge, so this relies on TileAt giving null there, as
// it does for a hole.
bool AnyLineOfThree(const BoardHarness& h) {
    const BoardController& board = h.board();
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const Tile* a = board.TileAt(r, c);
                const Tile* b = board.TileAt(r + dr, c + dc);
                const Tile* d = board.TileAt(r + 2 * dr, c + 2 * dc);
                if (a && b && d && a->chip && b->chip && d->chip && a->chip->id == b->chip->id &&
                    b->chip->id == d->chip->id) {
                    return true;
                }
            }
        }
    }
    return false;
}

// An object pinned under a board that sits somewhere else at some other scale stays where it
// was in the world: its board-local position is what it was in the world, seen from the board.
TEST(BoardLayoutTest, APinnedObjectKeepsItsWorldPosition) {
    BoardHarness h;
    h.Load("1 2 3\n2 3 1\n3 1 2\n");
    BoardController& board = h.board();
    board.transform().SetPosition({2.0f, -1.0f, -15.0f});
    board.transform().SetLocalScale(0.5f);
    engine::GameObject* spark = h.engine().CreateObject("Spark");
    spark->transform().SetPosition({1.0f, 3.0f, -50.0f});
    board.PinToBoard(*spark);
    EXPECT_EQ(spark->transform().parent(), &board.transform());
    EXPECT_EQ(spark->transform().position(), engine::Vector3(1.0f, 3.0f, -50.0f));
    // The offset from the board is divided by its scale of 0.5: (1 - 2) / 0.5 = -2, (3 + 1) / 0.5
    // = 8 and (-50 + 15) / 0.5 = -70.
    EXPECT_EQ(spark->transform().localPosition(), engine::Vector3(-2.0f, 8.0f, -70.0f));
}

TEST(BoardLayoutTest, EmptyEdgeRowsAndColumnsShiftTheBoard) {
    BoardHarness full;
    full.Load(Rows(8, Repeat("_", 8)));
    EXPECT_EQ(full.board().NormalizedDims(), (VectorGeneric2<int>{8, 8}));
    EXPECT_EQ(full.board().ShiftRows(), 0);
    EXPECT_EQ(full.board().ShiftCols(), 0);

    // A 6 x 6 pattern in a 10 x 10 grid: one empty row on top, three below, two columns
    // each side.
    const std::string inner = ". . " + Repeat("_", 6) + " . .";
    BoardHarness framed;
    framed.Load(Rows(1, Repeat(".", 10)) + Rows(6, inner) + Rows(3, Repeat(".", 10)));
    // The pattern itself spans six rows and six columns, yet the dimensions reported are 8 by 8,
    // the same as for the full board.
    EXPECT_EQ(framed.board().NormalizedDims(), (VectorGeneric2<int>{8, 8}));
    // Three empty rows below less one above give 2. The columns have two empty on each side, which
    // cancel out to 0.
    EXPECT_EQ(framed.board().ShiftRows(), 2);
    EXPECT_EQ(framed.board().ShiftCols(), 0);
}

TEST(BoardLayoutTest, TheStartingFillMakesNoLines) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        BoardHarness h(seed);
        // Three colours on 64 cells make accidental lines very likely, so a fill that did not
        // redraw would hardly get through twenty seeds.
        h.Load("chips: 1 2 3\n" + Rows(8, Repeat("?", 8)));
        EXPECT_FALSE(AnyLineOfThree(h));
    }
}

TEST(BoardLayoutTest, TheStartingFillGivesUpAfterAHundredDraws) {
    BoardHarness h;
    // With 4 as the one available colour, the third cell lines up whatever is drawn, so an
    // unlimited redraw would never end. StartLevel is used without settling, because the resulting
    // line would otherwise be matched away before it can be read.
    h.game().StartLevel(BoardText::Parse("chips: 4\n? ? ?\n_ _ _\n_ _ _").value(), 1);
    EXPECT_EQ(h.Cell(0, 2), "4") << "the third cell keeps its hundredth draw";
}

TEST(BoardLayoutTest, PresetAndCoveredCellsInTheLineTest) {
    struct Case {
        const char* name;
        const char* board;
        int r, c;
        bool lineAllowed;
    };
    // The tested cell may draw 1 or 2. With "? 1 1" a 1 would complete the line, so it must always
    // come out as 2. A chain leaves its chip able to match and so counts, while a box takes its
    // chip out of the line test, whether it covers the neighbour or the drawn cell.
    const Case cases[] = {
        {"a preset chip to the right counts", "? 1 1\n_ _ _\n_ _ _", 0, 0, false},
        {"a preset chip below counts", "? _ _\n1 _ _\n1 _ _", 0, 0, false},
        {"a chained chip counts", "? 1/c1 1\n_ _ _\n_ _ _", 0, 0, false},
        {"a boxed chip does not", "? 1/i1 1\n_ _ _\n_ _ _", 0, 0, true},
        {"a covered cell draws once", "?/i1 1 1\n_ _ _\n_ _ _", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool madeLine = false;
        // Stops at the first seed that yields a 1. Where a line is allowed that takes a few tries,
        // as a miss in all thirty has a chance of about 1 in 2^30; where it is not, all thirty
        // seeds have to avoid it.
        for (uint32_t seed = 1; seed <= 30 && !madeLine; ++seed) {
            BoardHarness h(seed);
            h.game().StartLevel(BoardText::Parse(std::string("chips: 1 2\n") + c.board).value(), 1);
            madeLine = h.tile(c.r, c.c)->chip->id == 1;
        }
        EXPECT_EQ(madeLine, c.lineAllowed);
    }
}

TEST(BoardLayoutTest, CoinCatchersSitAtTheFootOfEachColumn) {
    BoardHarness h;
    h.Load("_/k _ _\n_ . _\n. . _");
    EXPECT_FALSE(h.tile(0, 0)->coinsCatcher) << "a creator never catches";
    // Row 1 is not the last row, but (2, 0) is a hole, so this is the lowest tile of its column.
    // By the same rule (1, 2) is no catcher, as there is a tile under it at (2, 2).
    EXPECT_TRUE(h.tile(1, 0)->coinsCatcher);
    EXPECT_TRUE(h.tile(0, 1)->coinsCatcher) << "only holes below";
    EXPECT_FALSE(h.tile(1, 2)->coinsCatcher);
    EXPECT_TRUE(h.tile(2, 2)->coinsCatcher);
}

// A damaged level file still lays out: whatever the board cannot show is corrected, and
// nothing is read outside the record's grids.
TEST(BoardLayoutTest, ValuesOutsideTheirRangesAreCorrected) {
    LevelDefinition level = BoardText::Parse("_ _ _\n_ _ _\n_ _ _").value();
    level.gooLevel(0, 0) = 7;
    level.boxLevel(0, 1) = -2;
    level.jellyBlobLevel(0, 2) = 905;
    level.chipId(1, 0) = 999;
    level.chipId(1, 1) = 807;
    level.chipId(1, 2) = 803;
    // The 9999 has to be dropped without losing the entries around it. The creator then places the
    // 3 on its own cell and 802 stays queued, which reads as "3/kq802".
    level.creatorQueue(2, 0) = std::vector<int32_t>{3, 9999, 802};
    level.chipCreator(2, 0) = true;
    // Just 2 is playable here. The cell at (2, 1) with id -1 draws from the corrected list, so it
    // can come out as nothing but 2.
    level.availableChips = {0, 2, 450};
    // NaN fails every ordering comparison, so a plain range check can let it through.
    level.bushPropability = std::numeric_limits<float>::quiet_NaN();
    level.generateBush = true;
    level.chipId(2, 1) = -1;
    // A grid smaller than the board reads as holes beyond its edge.
    level.stoneLevel = Array2D<int32_t>(1, 1, 1);
    // Three rows of two columns: column 2 lies outside this grid, which turns (1, 2) into a hole
    // whatever chip the level names for it.
    level.isTile = Array2D<bool>(3, 2, true);
    BoardHarness h;
    h.Load(level);
    // The goo level 7 is cut to 3, and the stone comes from the single entry of the 1 by 1 grid.
    EXPECT_EQ(h.Cell(0, 0), "_/g3s1");
    EXPECT_EQ(h.Cell(0, 1), "_");
    EXPECT_EQ(h.Cell(1, 0), "_");
    EXPECT_EQ(h.Cell(1, 1), "_");
    EXPECT_EQ(h.Cell(1, 2), ".");
    EXPECT_EQ(h.Cell(2, 1), "2");
    EXPECT_EQ(h.Cell(2, 0), "3/kq802") << "the queue keeps its playable entries";
    EXPECT_EQ(h.board().availableChips, (std::vector<int32_t>{2}));
}

TEST(BoardLayoutTest, ABoardSizeOutsideTheRangeIsClamped) {
    BoardHarness h;
    LevelDefinition level(4);
    // Changing boardDim alone leaves the record's grids at 4 by 4, so the size and the grids
    // disagree and the clamp has to come before the cells are laid out.
    level.boardDim = 100000;
    h.game().StartLevel(level, 1);
    EXPECT_EQ(h.board().Dim(), BoardController::kMaxBoardDim);
    level.boardDim = -3;
    h.game().StartLevel(level, 1);
    EXPECT_EQ(h.board().Dim(), BoardController::kMinBoardDim);
}

TEST(BoardLayoutTest, ABoardBuiltAgainStartsWithAFreshRefill) {
    BoardHarness h;
    h.Load("chips: 1 2\n?/k ?/k ?/k\n? ? ?\n? ? ?\n");
    BoardController& board = h.board();
    // What the first level left owing: a coin, a thief, fruits and controlled draws.
    board.EnableControlledCreators();
    board.AssignCoin();
    board.canGenerateNewThief = true;
    board.newFruitsToGenerate = 3;
    board.canGenerateNewFruit = true;
    board.stolenMovesCounter = 2;
    board.grassMakersCount = 1;

    // The same BoardController is built a second time, so any field the build forgets to reset
    // still holds the value set above.
    h.Load("chips: 3 4\n?/k ?/k ?/k\n? ? ?\n? ? ?\n");
    EXPECT_EQ(board.availableChips, (std::vector<int32_t>{3, 4}));
    EXPECT_FALSE(board.controlledCreators);
    EXPECT_EQ(board.newFruitsToGenerate, 0);
    EXPECT_FALSE(board.canGenerateNewFruit);
    EXPECT_FALSE(board.canGenerateNewCoin);
    EXPECT_FALSE(board.canGenerateNewThief);
    EXPECT_EQ(board.stolenMovesCounter, 0);
    EXPECT_EQ(board.grassMakersCount, 0);
    // Emptying the bottom row makes the creators deliver new chips, which would bring out a
    // leftover colour or a thief still owed.
    for (int c = 0; c < 3; ++c) {
        h.tile(2, c)->DestroyChip();
    }
    ASSERT_TRUE(h.RunUntilSettled());
    for (const Tile* tile : board.grid) {
        ASSERT_TRUE(tile->chip);
        // An id such as 203 gives 203 % 100 = 3, the colour of the special chip.
        const int colour = tile->chip->id % 100;  // a cascade may leave a special
        EXPECT_TRUE(colour == 3 || colour == 4) << h.Board();
        EXPECT_FALSE(tile->chip->isThief) << h.Board();
    }
}

}  // namespace
