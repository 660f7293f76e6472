/*
 * Fires single specials on small boards and checks what their runners do to the cells they reach.
 * Most tests load a layout, set off the special in row 0 and step frames until no runner holds the
 * board, then read cells, captions, counters or clips. Rainbows are judged by the runners they put
 * in the board's destroyers list, and a charger is placed in that list directly, without a
 * rainbow. The layouts keep a move open where a reshuffle would disturb the result.
 */
#include "board/ChipDestroyer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/RainbowChipPowerupCharger.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

std::string Row(int width, const std::string& cell) {  // `width` cells of one kind
    std::string row;
    for (int c = 0; c < width; ++c) {
        row += (c > 0 ? " " : "") + cell;
    }
    return row;
}

// A board whose row 0 holds `first`; below it no two neighbours share a colour, so nothing
// matches, but for three hedgehogs in the bottom corner that leave the player a move (a
// board without one would be reshuffled as soon as it is laid out).
std::string Board(int dim, const std::string& first) {
    std::string text = first + "\n";
    for (int r = 1; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            // The three sit at (dim - 1, 0), (dim - 1, 1) and (dim - 2, 2): moving the last one
            // down a cell lines them up, yet they do not match as they lie.
            const bool hedgehog = (r == dim - 1 && c < 2) || (r == dim - 2 && c == 2);
            // Odd rows alternate 3 and 4, even rows 1 and 2, so neighbours differ both ways. For
            // example, row 1 starts 4 3 4 and row 2 starts 1 2 1. Colours 5 and 6 stay free for
            // row 0.
            text +=
                (c > 0 ? " " : "") + std::to_string(hedgehog ? 7 : 1 + (r + c) % 2 + 2 * (r % 2));
        }
        text += "\n";
    }
    return text;
}

// Fires the special at (r, c) and destroys it, as a hit from another effect does, and counts
// the frames until no runner holds the board.
int FireAndWait(BoardHarness& h, int r, int c) {
    // The chip's id is read here, so this has to come before the chip is destroyed.
    h.board().ActivatePowerup(r, c, h.tile(r, c)->chip->id, 402, false);
    h.tile(r, c)->DestroyChip();
    int frames = 0;
    // At least one frame is stepped before the first check. The cap turns a runner that never lets
    // go into a result of 1000 instead of a hang.
    do {
        h.runner().Step();
        ++frames;
    } while (h.board().AnyDestroyersActive() && frames < 1000);
    return frames;
}

TEST(ChipDestroyerTest, ALinersProjectilesHitEveryCellTheyLeaveWithinTwelveCells) {
    struct Case {
        const char* name;
        int dim;
        std::string row;
        int at;
        std::string after;
    };
    // In the last case the twelve cells include the liner's own: columns 0 to 11 are emptied,
    // while the 5 in column 12 and the 6 in column 13 stay.
    const Case cases[] = {
        {"in the middle of the row", 5, "5 6 H5 6 5", 2, "_ _ _ _ _"},
        {"at the left edge", 3, "H5 6 5", 0, "_ _ _"},
        {"twelve cells and no further", 14, "H5 6 5 6 5 6 5 6 5 6 5 6 5 6", 0,
         Row(12, "_") + " 5 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(Board(c.dim, c.row));
        FireAndWait(h, 0, c.at);
        h.RunUntilSettled();  // row 0 has no creator: nothing refills it
        // Just the start of the text, which is row 0, is compared; the rows below are filler.
        EXPECT_EQ(BoardText::Normalize(h.Board()).substr(0, c.after.size()), c.after);
    }
}

TEST(ChipDestroyerTest, ALinersCellIsDestroyedAndReportedOnce) {
    BoardHarness h;
    h.Load("objective: 5 10\n" + Board(5, "6 6 H5 6 6"));
    FireAndWait(h, 0, 2);
    h.RunUntilSettled();
    // The liner is the one chip of colour 5 in its row, so the goal drops from 10 to 9. The cell
    // is destroyed by the helper and also lies on the path of the runners; reporting it twice
    // would leave 8.
    EXPECT_EQ(h.game().objectivesState[0].count, 9);
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 1);
}

TEST(ChipDestroyerTest, ABombInACornerHitsItsFourCellsAndHoldsTheBoard750Ms) {
    BoardHarness h;
    h.Load(Board(4, "B5 6 5 6"));
    // 45 frames at 60 per second are the 750 ms.
    EXPECT_EQ(FireAndWait(h, 0, 0), 45);
    EXPECT_EQ(h.board().destroyedChips, 4) << "the bomb and the three cells beside it";
}

TEST(ChipDestroyerTest, WhatOneHitDoesToACell) {
    struct Case {
        const char* name;
        const char* cell;
        const char* after;
        std::vector<std::string> captions;
    };
    // Each cell stands to the right of a horizontal liner and takes one hit from it. When several
    // covers lie on a cell, one of them absorbs the hit: with i2s1j22v the jelly drops from 22 to
    // 21 while the box and the stone keep their levels, and the ivy goes in the same hit. A
    // chained chip scores its 250 although it stays.
    const Case cases[] = {
        {"a chip and its gold", "1/g2", "_/g1", {"250"}},
        {"a chained chip stays and loses a chain", "1/g1c2", "1/g1c1", {"250"}},
        {"an empty cell keeps its gold and chain", "_/g1c1", "_/g1c1", {}},
        {"a fruit keeps its gold", "F/g1", "F/g1", {}},
        {"a coin goes with its gold and no points", "C/g1", "_", {}},
        {"a bush keeps its gold", "b1/g1", "_/g1", {}},
        {"a box, a stone and a jelly take one level between them, and ivy goes",
         "1/i2s1j22v",
         "1/i2s1j21",
         {}},
        {"a box and ivy", "1/i1v", "1", {}},
        {"the monster's cover takes the hit", "1/i1M", "1/i1M", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        // Two specials side by side are the board's move.
        h.Load(std::string("H6 ") + c.cell + "\nB2 3\n");
        FireAndWait(h, 0, 0);
        EXPECT_EQ(h.Cell(0, 1), c.after);
        std::vector<std::string> points;
        for (const BoardHarness::Caption& caption : h.Captions()) {
            // Column 1 holds the cell under test; captions from other columns are left out.
            if (caption.c == 1) {
                points.push_back(caption.text);
            }
        }
        EXPECT_EQ(points, c.captions);
    }
}

TEST(ChipDestroyerTest, ACombinationBonusGoesToTheNextHitOnly) {
    BoardHarness h;
    h.Load("H6 1 2\n2 3 1\n3 1 2");
    // The hit on this cell shows 250 + 225 = 475, and the next cell in the row shows the plain 250
    // again.
    h.tile(0, 1)->pointsAdd = 225;
    FireAndWait(h, 0, 0);
    EXPECT_EQ(h.tile(0, 1)->pointsAdd, 0);
    std::vector<std::string> points;
    for (const BoardHarness::Caption& caption : h.Captions()) {
        points.push_back(caption.text);
    }
    // The order in which captions appear is not under test.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (Names{"250", "475"})) << "the liner's own cell was destroyed already";
}

TEST(ChipDestroyerTest, AGreenRunnerPaintsFreeCellsButNotUnderBushesOrFruit) {
    BoardHarness h;
    // The green under the liner's own cell is what makes its runners green. The paint is tried
    // before the hit takes effect, so what lay on the cell at that moment decides: the bush at
    // column 2 is destroyed, but its cell stays unpainted.
    h.Load("H6/e _ b1 F 2/g1 3\n2 3 4 5 6 1\n3 4 5 6 1 2\n4 5 6 1 2 3\n5 6 1 2 3 4\n6 1 2 1 4 5");
    FireAndWait(h, 0, 0);
    EXPECT_EQ(h.Cell(0, 1), "_/e");
    EXPECT_EQ(h.Cell(0, 2), "_");
    EXPECT_EQ(h.Cell(0, 3), "F");
    EXPECT_EQ(h.Cell(0, 4), "_") << "its gold broke under the hit, after the paint was tried";
    EXPECT_EQ(h.Cell(0, 5), "_/e");
}

TEST(ChipDestroyerTest, ALockedSpecialDoesNothing) {
    BoardHarness h;
    h.Load("H6 1\n2 3");
    // The lock has to be set before the special is fired; a locked one leaves no runner, no count
    // and no sound.
    h.tile(0, 0)->chip->lockPowerup = true;
    h.board().ActivatePowerup(0, 0, 106, 0, false);
    EXPECT_TRUE(h.board().destroyers.empty());
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 0);
    EXPECT_TRUE(h.TakePlayedClips().empty());
}

TEST(ChipDestroyerTest, ARainbowHitByAnEffectBoltsAThirdOfTheBoard) {
    int bolts = 0;
    int chips = 0;
    // One board says little about a random share, so ten seeded boards are added up: 630 chips, of
    // which about 210 should be bolted.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        BoardHarness h(seed);
        h.Load(Board(8, "R 5 6 5 6 5 6 5"));
        h.board().ActivatePowerup(0, 0, 401, 402, false);
        for (const auto& runner : h.board().destroyers) {
            // Runners without a scene object are not counted as bolts.
            bolts += runner->sceneObject ? 1 : 0;
        }
        chips += 63;
        EXPECT_EQ(h.game().stats_firedRainbows, 1);
        EXPECT_EQ(h.TakePlayedClips(), Names{"rainbow"});
        h.RunUntilSettled();
        // Taking the remainder makes the check independent of how many bolts the seed drew: 21
        // chips at 250 and the rainbow's 100 give 5350, which leaves 100.
        EXPECT_EQ(h.game().points % 250, 100) << "the rainbow's own 100 points";
    }
    EXPECT_NEAR(static_cast<double>(bolts) / chips, 1.0 / 3.0, 0.06);
}

TEST(ChipDestroyerTest, ARainbowSwappedWithAColourBoltsEveryChipOfIt) {
    BoardHarness h;
    h.Load("R 5 6 5\n1 5/i1 3 H5\n4 1 5/M 6\n1 3 4 1");
    // Four targets make four bolts; the fifth runner is the rainbow's own end.
    h.board().ActivatePowerup(0, 0, 401, 5, false);
    // 5 at (0, 1), (0, 3), the boxed one and the liner; not the one under the monster.
    EXPECT_EQ(h.board().destroyers.size(), 5u);
}

TEST(ChipDestroyerTest, AChargerTurnsItsChipIntoThePartnersKind) {
    struct Case {
        const char* name;
        const char* target;
        int id;  // the rainbow's partner
        bool greener;
        bool destroying;  // the target is being destroyed when the charger arrives
        Names made;       // what the cell may hold once the charger is gone
    };
    // The liner cases accept both directions: the partner's id 203 is a vertical liner, yet the
    // chip may turn into a horizontal one.
    const Case cases[] = {
        {"a bomb partner makes a bomb, which keeps the mushroom", "3m", 303, false, false, {"B3m"}},
        {"a thief loses its mark", "3t", 303, false, false, {"B3"}},
        {"a liner partner makes either liner", "3", 203, false, false, {"H3", "V3"}},
        {"a green charger paints the cell", "3", 103, true, false, {"H3/e", "V3/e"}},
        {"a chip on its way out is left alone", "3", 303, true, true, {"_"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(std::string(c.target) + " 4 5\n4 5 6\nB1 H2 4");  // the specials are the move
        const engine::Vector3 from = h.tile(1, 1)->GetPosition();
        const engine::Vector3 to = h.tile(0, 0)->GetPosition();
        h.board().destroyers.push_back(std::make_unique<RainbowChipPowerupCharger>(
            h.board(), from.x, from.y, to.x, to.y, 0, c.id, c.greener));
        if (c.destroying) {
            // Destroying the chip before the first step means it is already on its way out when
            // the charger reaches it.
            h.tile(0, 0)->DestroyChip();
        }
        int frames = 0;
        // The loop ends when the charger has left the list, not merely when the board is free. A
        // stuck charger stops at 100 frames and fails the check for 45.
        while (!h.board().destroyers.empty() && frames < 100) {
            h.runner().Step();
            ++frames;
        }
        EXPECT_EQ(frames, 45) << "750 ms";
        EXPECT_NE(std::find(c.made.begin(), c.made.end(), h.Cell(0, 0)), c.made.end())
            << h.Cell(0, 0);
    }
}

}  // namespace
