/*
 * Checks what a match leaves behind: which special chip, on which cell, and which points caption.
 * The swap cases come from one table, played on a new harness once as a player's swap and once
 * through ForceSwap, and both must give the same result. Boards that already hold a line are
 * started with StartLevel instead, which covers groups that have no swapped cell to favour. The
 * run stops at the match, while doomed chips still read "*", and the board text and the captions
 * are then compared.
 */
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
using Caption = BoardHarness::Caption;

}  // namespace

namespace testing_support {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace that
// encloses BoardHarness; in the unnamed namespace it would not be found, and failures would not
// print captions as "(1, 2) 1250".
void PrintTo(const BoardHarness::Caption& caption, std::ostream* out) {
    *out << "(" << caption.r << ", " << caption.c << ") " << caption.text;
}
}  // namespace testing_support

namespace {

struct Case {
    const char* name;
    const char* board;
    // Rows and columns count from 0 at the top left. In the first case 0, 2, 1, 2 moves the 1 down
    // from the top row and the 5 up, so row 1 reads 1 1 1 1 6.
    int r1, c1, r2, c2;  // the player drags from the first cell onto the second
    // V1 and H1 are a vertical and a horizontal liner made from 1s, B1 is a bomb and R a rainbow.
    const char* after;   // right after the match test; "*" is a chip being destroyed
    // Row, column and text, compared in order and in full, so an extra caption fails the case too.
    std::vector<Caption> captions;
};

// Each board has no line until the swap.
const Case kCases[] = {
    {"a four lined up by moving a chip down leaves a vertical liner where it arrived",
     R"(2 3 1 4 5
        1 1 5 1 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     0,
     2,
     1,
     2,
     R"(2 3 5 4 5
        * * V1 * 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     {{1, 2, "1250"}}},
    {"a four lined up by moving a chip sideways leaves a horizontal liner where it arrived",
     R"(2 1 3 4 5
        3 1 4 5 6
        4 5 1 6 2
        5 1 6 2 3
        6 2 5 3 4)",
     2,
     2,
     2,
     1,
     R"(2 * 3 4 5
        3 * 4 5 6
        4 H1 5 6 2
        5 * 6 2 3
        6 2 5 3 4)",
     {{2, 1, "1250"}}},
    {"five in a row leave a rainbow in the middle",
     R"(2 3 1 4 5
        1 1 5 1 1
        3 4 6 2 3
        4 5 2 3 4
        5 6 3 4 6)",
     0,
     2,
     1,
     2,
     R"(2 3 5 4 5
        * * R * *
        3 4 6 2 3
        4 5 2 3 4
        5 6 3 4 6)",
     {{1, 2, "1750"}}},
    {"an L leaves a bomb on its corner",
     R"(2 3 1 4 5
        3 4 1 5 6
        4 5 5 1 1
        5 6 1 2 3
        6 2 4 3 4)",
     3,
     2,
     2,
     2,
     R"(2 3 * 4 5
        3 4 * 5 6
        4 5 B1 * *
        5 6 5 2 3
        6 2 4 3 4)",
     {{2, 2, "1500"}}},
    {"a T leaves a bomb where the stem meets the bar",
     R"(2 3 4 5 6
        3 4 1 6 2
        4 1 5 1 3
        5 6 1 2 4
        6 2 1 3 5)",
     1,
     2,
     2,
     2,
     R"(2 3 4 5 6
        3 4 5 6 2
        4 * B1 * 3
        5 6 * 2 4
        6 2 * 3 5)",
     {{2, 2, "1500"}}},
    {"a mushroom keeps its mark on the special it leaves",
     R"(2 3 1m 4 5
        1 1 5 1t 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     0,
     2,
     1,
     2,
     R"(2 3 5 4 5
        * * V1m * 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     {{1, 2, "1250"}}},
    {"a thief does not",
     R"(2 3 1t 4 5
        1m 1 5 1 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     0,
     2,
     1,
     2,
     R"(2 3 5 4 5
        * * V1 * 6
        3 4 6 2 3
        5 6 2 3 4
        6 2 3 4 5)",
     {{1, 2, "1250"}}},
    {"a line of three scores on the swapped cell",
     R"(2 3 1 4
        1 1 5 3
        3 4 6 2
        5 6 2 3)",
     0,
     2,
     1,
     2,
     R"(2 3 5 4
        * * * 3
        3 4 6 2
        5 6 2 3)",
     {{1, 2, "750"}}},
};

// Has to return void because ASSERT_TRUE returns from the function it is used in. A failed
// assertion therefore ends just this case, and the caller's loop goes on to the next.
void Check(const Case& c, bool forced) {
    BoardHarness h;
    h.Load(c.board);
    if (forced) {
        h.board().ForceSwap(c.r1, c.c1, c.r2, c.c2);
    } else {
        h.Swap(c.r1, c.c1, c.r2, c.c2);
    }
    // Must come before the comparisons: the swap has to play out first, and running on until the
    // board settles would lose the "*" cells that the expected boards contain.
    ASSERT_TRUE(h.RunUntilMatched());
    EXPECT_EQ(h.Board(), BoardText::Normalize(c.after));
    EXPECT_EQ(h.Captions(), c.captions);
}

TEST(BoardSpecialsTest, LinesLeaveTheirSpecialOnTheRightCellForAPlayerSwap) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Check(c, false);
    }
}

TEST(BoardSpecialsTest, LinesLeaveTheirSpecialOnTheRightCellForAForcedSwap) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Check(c, true);
    }
}

// Lines that no swap made, as in a cascade.
TEST(BoardSpecialsTest, LinesNoSwapMadeScoreOnTheirMiddle) {
    struct Cascade {
        const char* name;
        const char* board;
        const char* after;
        std::vector<Caption> captions;
    };
    // In the L of four and three the fill visits (0,0), (1,0), (2,0) and then (0,1), so the
    // caption lands on (0,1) while the bomb stays on the corner (0,0).
    const Cascade cascades[] = {
        {"six in a row leave one rainbow on the third cell; the sixth makes nothing",
         "1 1 1 1 1 1\n2 3 4 5 6 2\n3 4 5 6 2 3\n4 5 6 2 3 4\n5 6 2 3 4 5\n6 2 3 4 5 6",
         "* * R * * *\n2 3 4 5 6 2\n3 4 5 6 2 3\n4 5 6 2 3 4\n5 6 2 3 4 5\n6 2 3 4 5 6",
         {{0, 2, "1750"}}},
        {"a plus of two fives makes one rainbow, the horizontal one",
         "2 3 1 4 5\n3 4 1 5 6\n1 1 1 1 1\n5 6 1 2 3\n6 2 1 3 4",
         "2 3 * 4 5\n3 4 * 5 6\n* * R * *\n5 6 * 2 3\n6 2 * 3 4",
         {{2, 2, "1750"}}},
        // Its bounding box's centre is no cell of it: the caption goes on the fourth cell the
        // flood fill visited (down the column first, then along the row).
        {"an L of four and three makes a bomb on its corner",
         "1 1 1 1\n1 3 4 5\n1 4 5 6\n4 5 6 2",
         "B1 * * *\n* 3 4 5\n* 4 5 6\n4 5 6 2",
         {{0, 1, "1500"}}},
        {"a line of three scores on its middle",
         "2 1 3\n3 1 4\n5 1 6",
         "2 * 3\n3 * 4\n5 * 6",
         {{1, 1, "750"}}},
    };
    for (const Cascade& c : cascades) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        // Load would play the ready-made line out before the test could look, so the level is
        // started directly and stepped just as far as its match.
        h.game().StartLevel(BoardText::Parse(c.board).value(), 1);
        ASSERT_TRUE(h.RunUntilMatched());
        EXPECT_EQ(h.Board(), BoardText::Normalize(c.after));
        EXPECT_EQ(h.Captions(), c.captions);
    }
}

// A four that no swap made: the liner goes on its second or third cell, either way.
TEST(BoardSpecialsTest, ACascadeFourLeavesALinerOnItsSecondOrThirdCell) {
    std::vector<std::string> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        BoardHarness h(seed);
        h.game().StartLevel(BoardText::Parse("1 1 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2").value(), 1);
        ASSERT_TRUE(h.RunUntilMatched());
        for (int c = 0; c < 4; ++c) {
            // The one cell of the row that is not "*" holds the new liner; recording it as
            // chip@column, such as "H1@2", keeps direction and place together.
            if (h.Cell(0, c) != "*") {
                EXPECT_TRUE(c == 1 || c == 2) << h.Board();
                seen.push_back(h.Cell(0, c) + "@" + std::to_string(c));
            }
        }
    }
    // Sorting first brings equal entries together, which std::unique needs in order to drop
    // repeats.
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    // Both directions on both columns must turn up among the twelve seeds, so a change in how the
    // board draws random numbers may call for a different seed range.
    EXPECT_EQ(seen, (std::vector<std::string>{"H1@1", "H1@2", "V1@1", "V1@2"}));
}

TEST(BoardSpecialsTest, AMatchedLinerAddsToItsGroupsPoints) {
    BoardHarness h;
    // The bomb's group of five holds a liner: 1500 + 100; the liner then goes off.
    h.Load(R"(
        2 3 H1 4 5
        3 4 1 5 6
        4 5 5 1 1
        5 6 1 2 3
        6 2 4 3 4)");
    // Moves the 1 up into the corner at (2, 2), joining H1 and the 1 above it with the two 1s to
    // its right.
    h.Swap(3, 2, 2, 2);
    ASSERT_TRUE(h.RunUntilMatched());
    // A single caption shows that the liner's 100 is added to the group's own points and not shown
    // separately.
    EXPECT_EQ(h.Captions(), (std::vector<Caption>{{2, 2, "1600"}}));
    EXPECT_EQ(h.board().destroyers.size(), 2u);
}

}  // namespace
