/*
 * Plays swaps that involve specials and checks which runners the board starts for them. A swap is
 * stepped until the board has judged it, and the new runners are compared as text, in order,
 * before they move. Further stepping then lets them finish, so that counters, points and cells
 * show what the combination did in the end. Swaps that combine nothing are checked to go back free
 * of charge. The last tests cover a rainbow's partner that also completes a line, which changes
 * the partner or spreads green before the bolts fly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/ChipDestroyer.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

// The player drags the chip of the first cell onto the second; true once the board has
// judged the swap (a combination goes off in that frame, before its runners take a step).
bool SwapAndJudge(BoardHarness& h, int r1, int c1, int r2, int c2) {
    h.Swap(r1, c1, r2, c2);
    // The board clears swapingTile1 once it has judged the swap, which makes it the signal to wait
    // for. If that does not happen within 300 frames, the result is false and the caller's
    // assertion stops the case.
    return h.runner().RunUntil([&h] { return h.board().swapingTile1 == nullptr; }, 300);
}

// A drag from (r1, c1) onto (r2, c2).
struct Drag {
    int r1, c1, r2, c2;
};

void RunWhileRunnersHoldTheBoard(BoardHarness& h) {
    // Waiting stops as soon as the runners let go of the board, which is earlier than waiting for
    // it to settle, so the specials can be counted at that point.
    h.runner().RunUntil([&h] { return !h.board().AnyDestroyersActive(); }, 1000);
}

// No two neighbours share a colour, so nothing lines up but what a case puts there. The
// dragged chip arrives on the second cell, the centre of every combination.
TEST(CombinationsTest, TwoSpecialsSwappedFireTheirCombinationAroundTheCentre) {
    struct Case {
        const char* name;
        const char* board;
        Drag drag;
        Names runners;
        int pointsAdd;      // on the centre
        int firedSpecials;  // once the runners are done: the swapped chips do not go off again
    };
    // A line is written as its starting cell, direction and colour, a bomb as its cell, with
    // "green" added when it paints. In a cross the row takes the dragged chip's colour and the
    // column the other one's: V3 onto H5 gives 3 along the row and 5 along the column. With a
    // bomb, direction and colour come from the liner, whichever chip was dragged. Neighbours off
    // the board are neither fired nor counted, while a hole still counts: the top row gives 2
    // specials, a hole beside the centre still 3.
    const Case cases[] = {
        {"liner + liner: a cross, the row in the dragged chip's colour",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 V3 H5 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"line 2,2 left 3", "line 2,2 right 3", "line 2,2 up 5", "line 2,2 down 5"},
         225,
         2},
        {"two horizontal liners still cross",
         R"(2 4 6 3 5
            3 5 H6 4 6
            4 6 H3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {1, 2, 2, 2},
         {"line 2,2 left 6", "line 2,2 right 6", "line 2,2 up 3", "line 2,2 down 3"},
         225,
         2},
        {"a bomb dragged onto a horizontal liner: three rows",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 B3 H5 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"line 2,2 left 5", "line 2,2 right 5", "line 1,2 left 5", "line 1,2 right 5",
          "line 3,2 left 5", "line 3,2 right 5"},
         325,
         3},
        {"a vertical liner dragged onto a bomb: three columns",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 V3 B5 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"line 2,2 up 3", "line 2,2 down 3", "line 2,1 up 3", "line 2,1 down 3", "line 2,3 up 3",
          "line 2,3 down 3"},
         325,
         3},
        {"bomb + horizontal liner on the top row: no row above",
         R"(2 H4 B6 3 5
            3 5 2 4 6
            4 6 3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {0, 1, 0, 2},
         {"line 0,2 left 4", "line 0,2 right 4", "line 1,2 left 4", "line 1,2 right 4"},
         325,
         2},
        {"a liner fired at a hole runs from the hole's centre",
         R"(2 4 6 3 5
            3 5 . 4 6
            4 H6 B3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"line 2,2 left 6", "line 2,2 right 6", "line -1,-1 left 6", "line -1,-1 right 6",
          "line 3,2 left 6", "line 3,2 right 6"},
         325,
         3},
        {"bomb + bomb: the dragged bomb around the centre, up, left, down, right",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 B3 B5 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"bomb 1,2", "bomb 2,1", "bomb 3,2", "bomb 2,3"},
         300,
         4},
        {"bomb + bomb in a corner: only the two neighbours on the board",
         R"(B5 B3 6 3 5
            3 5 2 4 6
            4 6 3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {0, 1, 0, 0},
         {"bomb 1,0", "bomb 0,1"},
         300,
         2},
        {"a bomb fired at a hole only counts",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 B3 B5 5 2
            5 2 . 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"bomb 1,2", "bomb 2,1", "bomb 2,3"},
         300,
         4},
        {"the centre's green passes to the first cell, so every bomb paints",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 B3 B5/e 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"bomb 1,2 green", "bomb 2,1 green", "bomb 3,2 green", "bomb 2,3 green"},
         300,
         4},
        {"the first cell's green passes to the centre, whose cross then paints",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 V3/e H5 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"line 2,2 left 3 green", "line 2,2 right 3 green", "line 2,2 up 5 green",
          "line 2,2 down 5 green"},
         225,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        ASSERT_TRUE(SwapAndJudge(h, c.drag.r1, c.drag.c1, c.drag.r2, c.drag.c2));
        // The order of the runners is part of the check, not just which ones there are.
        EXPECT_EQ(h.Runners(), c.runners);
        EXPECT_EQ(h.tile(c.drag.r2, c.drag.c2)->pointsAdd, c.pointsAdd);
        // Both swapped chips are locked, so the runners that pass over them do not set them off
        // again and raise the count below.
        EXPECT_TRUE(h.tile(c.drag.r1, c.drag.c1)->chip->lockPowerup);
        EXPECT_TRUE(h.tile(c.drag.r2, c.drag.c2)->chip->lockPowerup);
        // Green under either cell is shared with the other before firing, so after the swap both
        // are green or neither is.
        EXPECT_TRUE(h.tile(c.drag.r1, c.drag.c1)->greenTile ==
                    h.tile(c.drag.r2, c.drag.c2)->greenTile);
        EXPECT_EQ(h.game().moves, 29) << "one move spent at once";
        RunWhileRunnersHoldTheBoard(h);
        EXPECT_EQ(h.game().stats_firedSuperAnimals, c.firedSpecials);
        EXPECT_TRUE(h.RunUntilSettled());
        // The move was charged when the swap was judged; settling must not charge a second one.
        EXPECT_EQ(h.game().moves, 29);
        const Names played = h.TakePlayedClips();
        EXPECT_EQ(std::count(played.begin(), played.end(), "badMove"), 0);
    }
}

// Four bombs go off around the centre: a cell in two of their blocks loses two box levels,
// a cell in one block one.
TEST(CombinationsTest, EachRunnerHitsACellsLayersOnce) {
    BoardHarness h;
    h.Load(R"(2 4 6/i3 3 5
              3 5/i3 2 4 6
              4 B3 B5 5 2
              5 2 4 6 3
              6 3 5 2 4)");
    ASSERT_TRUE(SwapAndJudge(h, 2, 1, 2, 2));
    // The cells are read once the runners have finished, so all four blasts have landed.
    RunWhileRunnersHoldTheBoard(h);
    // The bombs stand at (1, 2), (2, 1), (3, 2) and (2, 3), and each covers the cells around it.
    // Cell (1, 1) lies in the blocks of the first two and goes from 3 to 1.
    EXPECT_EQ(h.Cell(1, 1), "5/i1");
    // Cell (0, 2) lies in the block of the bomb at (1, 2) alone and goes from 3 to 2.
    EXPECT_EQ(h.Cell(0, 2), "6/i2");
}

TEST(CombinationsTest, ARainbowSwappedWithAChipFiresAtItsKind) {
    struct Case {
        const char* name;
        const char* board;
        Drag drag;
        Names runners;
    };
    // Each runner is written with its start in milliseconds. Targets are taken row by row, 100 ms
    // apart, on the board as it stands after the swap, so the partner is found on the rainbow's
    // old cell. With bolts the end comes at 100 ms per target: five give +500. With chargers
    // another 500 ms is added: three give +800, none gives +500. The last number of an end is the
    // rainbow's points. Chargers pass over the colour's liner, the chained chip and the partner
    // itself.
    const Case cases[] = {
        {"a plain chip dragged onto it: a bolt to every chip of its colour, specials too, not "
         "under the monster",
         R"(2 4 6 3 5
            3 5 2 H4 6
            4 R 4 5 2
            5 2 4/M 6 3
            6 3 5 2 4)",
         {2, 2, 2, 1},
         {"bolt 0,1 +0", "bolt 1,3 +100", "bolt 2,0 +200", "bolt 2,1 +300", "bolt 4,4 +400",
          "end +500 100"}},
        {"the rainbow dragged onto a chip goes for the chip's colour",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 R 3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"bolt 0,3 +0", "bolt 1,0 +100", "bolt 2,1 +200", "bolt 3,4 +300", "bolt 4,1 +400",
          "end +500 100"}},
        {"a bomb: chargers to the free plain chips of its colour, the rainbow ends 500 ms "
         "after the last and fires them",
         R"(2 4 6 3 5
            3 5 2 H3 6
            4 R B3 5 2
            5 2 4 6 3/c1
            6 3 5 2 4)",
         {2, 2, 2, 1},
         {"charger 0,3 +0 303", "charger 1,0 +100 303", "charger 4,1 +200 303",
          "end +800 350 then fire"}},
        {"a rainbow on green paints with its runners",
         R"(2 4 6 3 5
            3 5 2 4 6
            4 R/e 3 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         {2, 1, 2, 2},
         {"bolt 0,3 +0 green", "bolt 1,0 +100 green", "bolt 2,1 +200 green", "bolt 3,4 +300 green",
          "bolt 4,1 +400 green", "end +500 100"}},
        {"a hedgehog",
         R"(2 4 6 2
            4 R 7 6
            6 2 4 2
            2 4 6 4)",
         {1, 1, 1, 2},
         {"bolt 1,1 +0", "end +100 100"}},
        {"a special whose colour has no plain chip: no charger, the rainbow ends after 500 ms",
         R"(2 4 6 2
            4 R V5 6
            6 2 4 2
            2 4 6 4)",
         {1, 1, 1, 2},
         {"end +500 350 then fire"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        ASSERT_TRUE(SwapAndJudge(h, c.drag.r1, c.drag.c1, c.drag.r2, c.drag.c2));
        EXPECT_EQ(h.Runners(), c.runners);
        EXPECT_EQ(h.game().stats_firedRainbows, 1);
        EXPECT_EQ(h.game().moves, 29);
        // The rainbow's clip is the single sound so far; the specials it may fire come later.
        EXPECT_EQ(h.TakePlayedClips(), Names{"rainbow"});
        EXPECT_TRUE(h.RunUntilSettled());
        EXPECT_EQ(h.game().moves, 29);
    }
}

TEST(CombinationsTest, RainbowPlusRainbowSweepsOddRowsThenEvenRowsFor500Each) {
    BoardHarness h;
    h.Load("2 4 6\n3 R 2\n4 R 3");
    // The rainbow is dragged up from (2, 1), so both rows that hold a rainbow get swept, one by
    // each of them.
    ASSERT_TRUE(SwapAndJudge(h, 2, 1, 1, 1));
    // The first cell (2, 1) sweeps the odd rows, the centre the even ones; each bolts the
    // other rainbow too, which has gone off already and only goes at its own end.
    EXPECT_EQ(h.Runners(), (Names{"bolt 1,0 +0", "bolt 1,1 +100", "bolt 1,2 +200", "end +300 500",
                                  "bolt 0,0 +0", "bolt 0,1 +100", "bolt 0,2 +200", "bolt 2,0 +300",
                                  "bolt 2,1 +400", "bolt 2,2 +500", "end +600 500"}));
    EXPECT_EQ(h.game().stats_firedRainbows, 2);
    EXPECT_TRUE(h.RunUntilSettled());
    // Of the nine cells seven hold plain chips: 7 x 250 + 2 x 500 = 2750. A rainbow paid again for
    // the other one's bolt would push the sum higher.
    EXPECT_EQ(h.game().points, 7 * 250 + 2 * 500);
    EXPECT_EQ(h.Board(), BoardText::Normalize("_ _ _\n_ _ _\n_ _ _"));
}

TEST(CombinationsTest, RainbowPlusBombFiresEverySpecialOfTheColourInOneFrame) {
    BoardHarness h;
    h.Load(R"(2 4 6 3 5
              3 5 2 H3 6
              4 R B3 5 2
              5 2 4 6 3/c1
              6 3 5 2 4)");
    // The partner is the bomb, dragged from (2, 2) onto the rainbow, so it fires from (2, 1)
    // later.
    ASSERT_TRUE(SwapAndJudge(h, 2, 2, 2, 1));
    // One of the runners is the rainbow's end; the others are the chargers.
    const size_t chargers = h.board().destroyers.size() - 1;
    // Step until the rainbow's end has gone: that frame fires the colour.
    bool ended = false;
    for (int frame = 0; frame < 200 && !ended; ++frame) {
        h.runner().Step();
        // The frame counts as the last one unless some runner's text still starts with "end";
        // rfind with position 0 tests just the start. Stopping in that very frame matters, since
        // the new runners still show the cells they were fired from.
        ended = true;
        for (const std::string& runner : h.Runners()) {
            ended = ended && runner.rfind("end", 0) != 0;
        }
    }
    ASSERT_TRUE(ended);
    Names fired;
    for (const std::string& runner : h.Runners()) {
        // Whatever else is still running is left out, so the list holds what the rainbow has
        // fired.
        if (runner.rfind("bomb", 0) == 0 || runner.rfind("line", 0) == 0) {
            fired.push_back(runner);
        }
    }
    // Row by row: the chargers' bombs, the liner that was there, the partner.
    EXPECT_EQ(fired, (Names{"bomb 0,3", "bomb 1,0", "line 1,3 left 3", "line 1,3 right 3",
                            "bomb 2,1", "bomb 4,1"}));
    EXPECT_EQ(chargers, 3u);
    // Three charged chips, the liner at (1, 3) and the partner make five. A liner counts once
    // although it starts two runners.
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 5);
    EXPECT_TRUE(h.tile(3, 4)->chip->lockPowerup) << "a plain chip of the colour is marked too";
    RunWhileRunnersHoldTheBoard(h);
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 5) << "each went off once";
}

// Bushes, fruits and coins combine with nothing, and a single special with a plain chip is no
// combination: these swaps are judged as ordinary swaps and, lining nothing up, go back.
TEST(CombinationsTest, SwapsThatAreNoCombinationAreJudgedAsOrdinarySwaps) {
    // The rainbow is tried with three partners that have no colour to aim at; the two pairs added
    // below cover a lone special, once dragged and once dragged onto.
    const char* const partners[] = {"F", "C", "b1"};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* partner : partners) {
        pairs.emplace_back("R", partner);
    }
    pairs.emplace_back("H5", "2");
    pairs.emplace_back("2", "B5");
    for (const auto& [dragged, other] : pairs) {
        SCOPED_TRACE(dragged + " onto " + other);
        const std::string board = "2 4 6 2\n4 " + dragged + " " + other + " 6\n6 2 4 2\n2 4 6 4";
        BoardHarness h;
        h.Load(board);
        h.Drag(1, 1, 1, 2);
        // The chips must be back on their own cells, which makes the board equal to the text it
        // was loaded from.
        EXPECT_EQ(h.Board(), BoardText::Normalize(board));
        // A swap that goes back costs nothing: the counter still shows the 30 it started with.
        EXPECT_EQ(h.game().moves, 30);
        EXPECT_EQ(h.game().stats_firedRainbows + h.game().stats_firedSuperAnimals, 0);
        EXPECT_EQ(h.TakePlayedClips(), Names{"badMove"});
    }
}

// The rainbow's partner keeps the special its line would leave, before the bolts fly. Colour 1
// is on no other cell; the chip is dragged from above onto the rainbow at (2, 2) unless a case
// says otherwise.
TEST(CombinationsTest, ARainbowsPartnerTakesTheSpecialOfItsLine) {
    struct Case {
        const char* name;
        const char* board;
        int c1;            // the dragged chip's column in row 1, or 1 for (2, 1)
        bool fromTheLeft;  // dragged from (2, 1)
        const char* made;  // the centre right after the swap
        int firedSpecials;
    };
    // Five in a line make a rainbow, an L or a T a bomb, and four a liner across the line:
    // vertical for a row, horizontal for a column. A rainbow is no longer of colour 1, so the
    // bolts fire nothing, while a bomb or a liner is set off once. When the partner was already a
    // special, the rainbow sends chargers. In a row of four, three charged chips and the partner
    // give 4; in a row of five, four charged chips give 4 and the partner, now a rainbow, adds
    // none.
    const Case cases[] = {
        {"five in a row: a rainbow, which the bolts leave alone",
         R"(2 4 6 3 5
            3 5 1 4 6
            1 1 R 1 1
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "R", 0},
        {"five in a column",
         R"(2 4 1 3 5
            3 5 1 4 6
            4 1 R 5 2
            5 2 1 6 3
            6 3 1 2 4)",
         1, true, "R", 0},
        {"an L: a bomb, which its colour's bolt sets off",
         R"(2 4 6 3 5
            3 5 1 4 6
            1 1 R 5 2
            5 2 1 6 3
            6 3 1 2 4)",
         2, false, "B1", 1},
        {"a T",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1 R 1 2
            5 2 1 6 3
            6 3 1 2 4)",
         2, false, "B1", 1},
        {"four in a row, the partner second",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1 R 1 1
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "V1", 1},
        {"four in a row, the partner third",
         R"(2 4 6 3 5
            3 5 1 4 6
            1 1 R 1 2
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "V1", 1},
        {"four in a column",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1 R 5 2
            5 2 1 6 3
            6 3 1 2 4)",
         1, true, "H1", 1},
        {"three make nothing",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1 R 1 2
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "1", 0},
        {"a special partner in four stays itself; the rainbow charges and fires the colour",
         R"(2 4 6 3 5
            3 5 H1 4 6
            4 1 R 1 1
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "H1", 4},
        {"a special partner in five becomes a rainbow",
         R"(2 4 6 3 5
            3 5 V1 4 6
            1 1 R 1 1
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "R", 4},
        {"a mushroom keeps its mark on a bomb",
         R"(2 4 6 3 5
            3 5 1m 4 6
            1 1 R 5 2
            5 2 1 6 3
            6 3 1 2 4)",
         2, false, "B1m", 1},
        {"but not on a rainbow",
         R"(2 4 6 3 5
            3 5 1m 4 6
            1 1 R 1 1
            5 2 4 6 3
            6 3 5 2 4)",
         2, false, "R", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        // In the cases dragged from the left the line may need the 1 above the centre, as the
        // column of five does. Dragging that chip down would take it out of its own line.
        ASSERT_TRUE(c.fromTheLeft ? SwapAndJudge(h, 2, 1, 2, 2) : SwapAndJudge(h, 1, 2, 2, 2));
        // The centre is read before the runners move; later the bolts may have destroyed what was
        // made there.
        EXPECT_EQ(h.Cell(2, 2), c.made);
        RunWhileRunnersHoldTheBoard(h);
        EXPECT_EQ(h.game().stats_firedSuperAnimals, c.firedSpecials);
    }
}

// The partner's line spreads green as an ordinary line does; the chip is dragged from above
// onto the rainbow at (2, 2).
TEST(CombinationsTest, ARainbowsPartnerSpreadsGreenAlongItsLine) {
    struct Case {
        const char* name;
        const char* board;
        const char* after;  // right after the swap
    };
    // Green spreads when at least one cell of a completed line has it. The first case fills the
    // row from (2, 1) to (2, 3), while (2, 4) keeps its gold and stays unpainted. In the third the
    // green starts under the dragged chip at (1, 2), reaches the centre with the swap and goes on
    // to both sides. Two chips side by side are no line, so in the last case the green stays where
    // it was.
    const Case cases[] = {
        {"a green cell in the row greens the whole row but the gold",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1/e R 1 1/g1
            5 2 4 6 3
            6 3 5 2 4)",
         R"(2 4 6 3 5
            3 5 R 4 6
            4 1/e V1/e 1/e 1/g1
            5 2 4 6 3
            6 3 5 2 4)"},
        {"a column",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 6 R 5 2
            5 2 1/e 6 3
            6 3 1 2 4)",
         R"(2 4 6 3 5
            3 5 R 4 6
            4 6 1/e 5 2
            5 2 1/e 6 3
            6 3 1/e 2 4)"},
        {"the rainbow's own green, passed to the partner, spreads too",
         R"(2 4 6 3 5
            3 5 1/e 4 6
            4 1 R 1 2
            5 2 4 6 3
            6 3 5 2 4)",
         R"(2 4 6 3 5
            3 5 R/e 4 6
            4 1/e 1/e 1/e 2
            5 2 4 6 3
            6 3 5 2 4)"},
        {"no green in the line",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1 R 1 2
            5 2 4/e 6 3
            6 3 5 2 4)",
         R"(2 4 6 3 5
            3 5 R 4 6
            4 1 1 1 2
            5 2 4/e 6 3
            6 3 5 2 4)"},
        {"a green neighbour but no line",
         R"(2 4 6 3 5
            3 5 1 4 6
            4 1/e R 5 2
            5 2 4 6 3
            6 3 5 2 4)",
         R"(2 4 6 3 5
            3 5 R 4 6
            4 1/e 1 5 2
            5 2 4 6 3
            6 3 5 2 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(c.board);
        ASSERT_TRUE(SwapAndJudge(h, 1, 2, 2, 2));
        // The whole board is compared, so green on a cell outside the line fails the case as well.
        // The rainbow now stands at (1, 2), where the partner came from.
        EXPECT_EQ(h.Board(), BoardText::Normalize(c.after));
    }
}

}  // namespace
