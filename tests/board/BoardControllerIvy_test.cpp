/*
 * Checks the ivy turn, which runs when needCheckGrasses is set and CheckGrassExpansion is called.
 * The ratio of ivy tiles to free chips and a random draw decide whether zero, one or two cells
 * grow, and the growing cells show up as GrassMaker objects under the board until it settles. A
 * growth also raises the ivy objective, so the count always has to agree with the tiles that
 * really turned. ForceGrassOnPositions bypasses ratio and draw for one turn, and may be called
 * before the board is built.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/GrassMaker.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LoggedLines.h"

namespace {

using testing_support::BoardHarness;

// Counts from the grid itself, where a null entry means the cell has no tile, so the result can be
// held against the objective's count.
int IvyTiles(const BoardController& board) {
    int count = 0;
    for (const Tile* tile : board.grid) {
        count += tile != nullptr && tile->grass ? 1 : 0;
    }
    return count;
}

// Looks for growth effects among the board's direct children. One that has already been asked to
// go may still hang under the board, so it is left out of the count.
int GrassMakers(const BoardController& board) {
    int count = 0;
    for (engine::Transform* child : board.transform().children()) {
        count += child->gameObject().GetComponent<GrassMaker>() != nullptr &&
                         !child->gameObject().destroyRequested()
                     ? 1
                     : 0;
    }
    return count;
}

// Ivy turns until one sets out to grow (the odds make two of three do at a low ratio).
bool TurnUntilGrowth(BoardHarness& h) {
    // A turn that grows nothing is ordinary luck: roughly one in three at a low ratio. Fifty in a
    // row would be about (1/3)^50, so a false result means that growth is really blocked. The flag
    // is raised again in each pass because CheckGrassExpansion clears it, even when nothing grows.
    for (int turn = 0; turn < 50; ++turn) {
        h.board().needCheckGrasses = true;
        if (h.board().CheckGrassExpansion()) {
            return true;
        }
    }
    return false;
}

// One ivy tile in the corner of a board of free chips: a ratio of 1/15.
constexpr const char* kIvyCorner = R"(
objective: 1004 1
1/v 2 3 4
3   4 1 2
2   2 4 2
3   1 2 3
)";

TEST(BoardIvyTest, TheShareOfIvyDecidesHowManyCellsGrow) {
    const float infinite = std::numeric_limits<float>::infinity();
    struct Case {
        int ivy, free;
        std::vector<int> draws, cells;
    };
    // The draws sit on both sides of each limit. At 1/10 = 0.1 a draw of 332 grows nothing, 333
    // one cell and 666 two. At 0.3 and 0.4 the first limit is still 333 but 666 and above no
    // longer give a second cell. At 9/20 = 0.45 the first limit has moved up, so 665 gives nothing
    // and 666 one. At 0.6 even 999 gives nothing.
    const Case cases[] = {
        {1, 10, {1, 332, 333, 665, 666, 999}, {0, 0, 1, 1, 2, 2}},
        {3, 10, {332, 333, 666, 999}, {0, 1, 1, 1}},  // 0.3: never two
        {4, 10, {332, 333, 999}, {0, 1, 1}},
        {9, 20, {665, 666, 999}, {0, 1, 1}},  // 0.45
        {6, 10, {1, 666, 999}, {0, 0, 0}},    // 0.6: never
        {5, 0, {1, 999}, {0, 0}},             // no free chip: an infinite ratio
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ivy) + " of " + std::to_string(c.free));
        const float ratio = BoardController::GrassRatio(c.ivy, c.free);
        // The ratio is compared directly here because zero growth alone could not tell an infinite
        // ratio from a merely high one such as 0.6.
        if (c.free == 0) {
            EXPECT_EQ(ratio, infinite);
        }
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(BoardController::GrassGrowthCells(ratio, c.draws[i]), c.cells[i])
                << "draw " << c.draws[i];
        }
    }
}

TEST(BoardIvyTest, IvyCreepsOnlyOntoFreeChips) {
    BoardHarness h;
    h.Load(R"(
1/v   2/c1 3/i1 _   5
4/j11 5/s1 6/M  1/v 3
2     3    4    5   6
1     1    2    1   4
.     .    .    .   .
)");
    struct Case {
        int r, c;
        bool can;
    };
    // The two cells that accept ivy, (2, 0) and (0, 4), hold plain chips. The refusals are, in
    // order, a chain, a box, an empty tile, a jelly, stone, the monster's cover, existing ivy, a
    // hole, and two positions outside the grid, which must be answered with false and not read.
    const Case cases[] = {
        {2, 0, true},  {0, 4, true},  {0, 1, false}, {0, 2, false}, {0, 3, false},  {1, 0, false},
        {1, 1, false}, {1, 2, false}, {1, 3, false}, {4, 0, false}, {-1, 0, false}, {0, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.board().CanMakeGrassOnTile(c.r, c.c), c.can) << c.r << "," << c.c;
    }
    // Emptied first so that the size checked below counts nothing but the two calls that follow.
    h.board().grassesPositions.clear();
    // A free cell can touch ivy on more than one side. The second call names the same cell with
    // another direction and must add no second entry: the list stays at one, with z still 3 and
    // not 1.
    h.board().AddGrassPosition(2, 0, 3);
    h.board().AddGrassPosition(2, 0, 1);
    ASSERT_EQ(h.board().grassesPositions.size(), 1u);
    EXPECT_EQ(h.board().grassesPositions[0].z, 3) << "the first direction found stays";
}

TEST(BoardIvyTest, GrowthSowsItsCellsAndOwesTheObjectiveOneEach) {
    BoardHarness h(4);
    h.Load(kIvyCorner);
    ASSERT_TRUE(TurnUntilGrowth(h));
    // Read before the board settles, since the counter is back at 0 once the growth is over and
    // the later checks need the number that set out.
    const int growing = h.board().grassMakersCount;
    ASSERT_GE(growing, 1);
    EXPECT_EQ(GrassMakers(h.board()), growing);
    EXPECT_TRUE(h.board().lockNextGlobalCaption);
    // One clip is expected for the whole turn, also when two cells grow.
    EXPECT_EQ(h.TakePlayedClips(), std::vector<std::string>{"ivyGrowth"});
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.board().grassMakersCount, 0);
    EXPECT_EQ(IvyTiles(h.board()), 1 + growing);
    // The objective starts at 1 for the one ivy tile in the corner. With two cells growing it must
    // end at 3, the same as the ivy tiles on the board.
    EXPECT_EQ(h.game().objectivesState[0].count, 1 + growing);
    // Ivy only creeps onto the corner's two neighbours.
    EXPECT_TRUE(h.tile(0, 1)->grass || h.tile(1, 0)->grass) << h.Board();
}

TEST(BoardIvyTest, IvyWithNowhereToGoStillHasItsTurn) {
    BoardHarness h(2);
    h.Load(R"(
1/v  2/c1 3 4
3/c1 4    1 2
2    2    4 2
3    1    2 3
)");
    // Both neighbours of the corner are chained, so no cell can take the ivy, yet the ratio of
    // 1/13 is low enough for the draw to ask for growth. The turn therefore reports true, plays
    // its sound and locks the caption while starting no GrassMaker.
    ASSERT_TRUE(TurnUntilGrowth(h));
    EXPECT_EQ(h.board().grassMakersCount, 0);
    EXPECT_EQ(GrassMakers(h.board()), 0);
    EXPECT_TRUE(h.board().lockNextGlobalCaption);
    EXPECT_EQ(h.TakePlayedClips(), std::vector<std::string>{"ivyGrowth"});
}

TEST(BoardIvyTest, NoTurnWithoutIvyOrWithoutAFreeChip) {
    struct Case {
        const char* name;
        const char* board;
    };
    const Case cases[] = {
        {"no ivy", "1 2\n3 4\n"},
        {"ivy held by a box does not count", "1/vi1 2\n3 4\n"},
        {"no free chip: all ivy or chained", "1/v 2/c1\n3/v _/v\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        // Repeated because a single turn proves little: even a board where ivy may grow draws zero
        // cells about a third of the time. Twenty turns without growth rule that out.
        for (int turn = 0; turn < 20; ++turn) {
            h.board().needCheckGrasses = true;
            EXPECT_FALSE(h.board().CheckGrassExpansion());
            // The request is used up even by a turn that does nothing, otherwise the board would
            // keep asking for it.
            EXPECT_FALSE(h.board().needCheckGrasses);
        }
        EXPECT_FALSE(h.board().lockNextGlobalCaption);
        EXPECT_TRUE(h.TakePlayedClips().empty());
    }
}

TEST(BoardIvyTest, ForcedGrowthGrowsExactlyItsTwoCells) {
    BoardHarness h;
    // Ivy is well past 0.6 of the free chips, and 1,1 is chained: neither holds it back.
    h.Load(R"(
objective: 1004 1
1/v 2/v  3/v
4/v 5/c1 6
1/v 2/v  3/v
)");
    // Seven ivy tiles against one free chip give a ratio of 7, at which an ordinary turn never
    // grows, and CanMakeGrassOnTile would refuse the chain at (1, 1). The forced turn consults
    // neither.
    h.board().ForceGrassOnPositions(1, 1, DIRECTION::LEFT, 1, 2, DIRECTION::UP);
    h.board().needCheckGrasses = true;
    EXPECT_TRUE(h.board().CheckGrassExpansion());
    EXPECT_EQ(h.board().grassMakersCount, 2);
    // The forced growth is spent by the turn that carries it out, so the next turn goes back to
    // ratio and draw.
    EXPECT_FALSE(h.board().forceGrassOnPositions);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_TRUE(h.tile(1, 1)->grass);
    EXPECT_TRUE(h.tile(1, 2)->grass);
    EXPECT_EQ(h.game().objectivesState[0].count, 3);
}

// The tutorial names its forced growth in board directions; each becomes the growth effect's
// own (0 left, 1 right, 2 up, 3 down), so the leaves unfold the way the ivy goes.
TEST(BoardIvyTest, ForcedGrowthUnfoldsTheWayItsDirectionNames) {
    BoardHarness h;
    h.Load(R"(
objective: 1004 1
1/v 2 3
4   5 6
1   2 3/v
)");
    // The first cell lies under the ivy at (0, 0), so DOWN becomes 3. The second lies left of the
    // ivy at (2, 2), so LEFT becomes 0.
    h.board().ForceGrassOnPositions(1, 0, DIRECTION::DOWN, 2, 1, DIRECTION::LEFT);
    h.board().needCheckGrasses = true;
    // The makers are inspected straight after this call, without stepping the board, while the
    // growth is still under way.
    ASSERT_TRUE(h.board().CheckGrassExpansion());
    struct Expected {
        int r, c, dir;
    };
    // Makers are found by their own r and c, so the order in which they were added under the board
    // does not matter.
    for (const Expected& e : {Expected{1, 0, 3}, Expected{2, 1, 0}}) {
        const GrassMaker* maker = nullptr;
        for (engine::Transform* child : h.board().transform().children()) {
            const auto* found = child->gameObject().GetComponent<GrassMaker>();
            if (found != nullptr && found->r == e.r && found->c == e.c) {
                maker = found;
            }
        }
        ASSERT_NE(maker, nullptr) << e.r << "," << e.c;
        // The direction shows in the leaf sequence: propLeave[i] has to be the very object at
        // leave[order[i]], so a maker given the wrong direction fails on identity.
        const auto& order = GrassMaker::LeafOrder(e.dir);
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(maker->propLeave[i].get(), maker->leave[static_cast<size_t>(order[i])].get())
                << e.r << "," << e.c << " leaf " << i;
        }
    }
    // The board above exercises just DOWN and LEFT; this table covers all four conversions.
    const std::pair<DIRECTION, int> directions[] = {
        {DIRECTION::LEFT, 0}, {DIRECTION::RIGHT, 1}, {DIRECTION::UP, 2}, {DIRECTION::DOWN, 3}};
    for (const auto& [direction, dir] : directions) {
        EXPECT_EQ(BoardController::GrassDirection(direction), dir);
    }
}

// A forced growth onto a hole, off the board or onto ivy would raise the ivy objective for a
// cell that never turns to ivy: it is left out, with a warning, and the other still grows.
TEST(BoardIvyTest, ForcedGrowthSkipsACellThatCannotTakeIvy) {
    struct Case {
        const char* name;
        int r, c;
        const char* warning;
    };
    const Case cases[] = {
        {"a hole", 1, 1, "1,1 finds no tile there"},
        {"off the board", 5, 7, "5,7 finds no tile there"},
        {"ivy already", 0, 0, "0,0 finds ivy there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(R"(
objective: 1004 1
1/v 2 3
4   . 6
1   2 3
)");
        // Stands after the load, so the single warning expected below has to come from the forced
        // turn.
        testing_support::LoggedLines log;
        h.board().ForceGrassOnPositions(c.r, c.c, DIRECTION::DOWN, 2, 2, DIRECTION::RIGHT);
        h.board().needCheckGrasses = true;
        EXPECT_TRUE(h.board().CheckGrassExpansion());
        EXPECT_EQ(h.board().grassMakersCount, 1);
        ASSERT_TRUE(h.RunUntilSettled());
        EXPECT_TRUE(h.tile(2, 2)->grass);
        // Two tiles are ivy: the corner and (2, 2). Had the skipped cell been counted, the
        // objective would read 3 with two tiles to clear, and the level could not be finished by
        // clearing them.
        EXPECT_EQ(IvyTiles(h.board()), 2);
        EXPECT_EQ(h.game().objectivesState[0].count, 2) << "one more ivy tile, one more to clear";
        const auto warnings = log.Of(engine::Log::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
}

// The tutorial sets its forced growth as the level loads, before the level builds its board:
// building the board leaves it in place for the first ivy turn.
TEST(BoardIvyTest, BuildingTheBoardKeepsTheForcedGrowth) {
    BoardHarness h;
    // Called before Load on purpose: a board build that reset this state would lose the growth.
    h.board().ForceGrassOnPositions(2, 0, DIRECTION::DOWN, 2, 2, DIRECTION::RIGHT);
    // The objective asks for 5, so clearing the one ivy tile during the move does not complete it
    // before the ivy has its turn.
    h.Load(R"(
objective: 1004 5
1/v 2 3
4   5 2
1   2 3
)");
    EXPECT_TRUE(h.board().forceGrassOnPositions);
    // The swap brings the 2 from (1, 2) to (1, 1) and fills column 1 with 2s, which clears the ivy
    // at (0, 0). Both forced cells also lie beside that column, so their ivy survives because it
    // grows after the match and not before it.
    h.Drag(1, 2, 1, 1);
    EXPECT_FALSE(h.board().forceGrassOnPositions);
    EXPECT_FALSE(h.tile(0, 0)->grass) << "the line beside it cleared it";
    EXPECT_TRUE(h.tile(2, 0)->grass);
    EXPECT_TRUE(h.tile(2, 2)->grass);
}

}  // namespace
