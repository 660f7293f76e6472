/*
 * Tests one board cell at a time: which of its layers shields which, what the chip may do beneath
 * them, and what breaking a layer reports to the level's objectives and to the sound. A cell is
 * loaded from text, its Tile is called directly, and Cell writes the result back as text. That
 * text lists the layers in its own order, gold, box, chain, stone, blob, whatever order they were
 * loaded in. Objective counts need the board to settle first, while sounds can be read at once.
 */
#include "board/Tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

// Each step breaks, or tries to break, one layer of the cell; the layers that are left show
// which ones protected which.
TEST(TileTest, LayersBreakFromTheOutsideIn) {
    BoardHarness h;
    h.Load("1/j31s1i1c1g1");
    Tile& tile = *h.tile(0, 0);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* after;
    };
    // The steps share one tile and build on each other, so their order matters. From the outside
    // in, the layers are blob, stone, box, chain and gold. A call on a shielded layer must leave
    // the text unchanged, and the same call works once the layer above is gone.
    const Step steps[] = {
        {"box under a blob", [&] { tile.DestroyBox(); }, "1/g1i1c1s1j31"},
        {"stone under a blob", [&] { tile.DestroyStone(); }, "1/g1i1c1s1j31"},
        {"chain under a blob", [&] { tile.DestroyChain(); }, "1/g1i1c1s1j31"},
        {"gold under a blob", [&] { tile.DestroyGoo(); }, "1/g1i1c1s1j31"},
        {"blob of another colour", [&] { tile.DestroyJellyBlob(4); }, "1/g1i1c1s1j31"},
        {"blob of its colour", [&] { tile.DestroyJellyBlob(3); }, "1/g1i1c1s1"},
        {"box under a stone", [&] { tile.DestroyBox(); }, "1/g1i1c1s1"},
        {"stone", [&] { tile.DestroyStone(); }, "1/g1i1c1"},
        {"chain in a box", [&] { tile.DestroyChain(); }, "1/g1i1c1"},
        {"gold in a box", [&] { tile.DestroyGoo(); }, "1/g1i1c1"},
        {"box", [&] { tile.DestroyBox(); }, "1/g1c1"},
        {"gold under a chain", [&] { tile.DestroyGoo(); }, "1/g1c1"},
        {"chain", [&] { tile.DestroyChain(); }, "1/g1"},
        {"gold", [&] { tile.DestroyGoo(); }, "1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(h.Cell(0, 0), step.after);
    }
}

// A chain stops the chip from moving but lets it match and be destroyed. Box, blob and stone block
// all three, and gold blocks nothing.
TEST(TileTest, WhatTheChipMayDoUnderEachLayer) {
    struct Case {
        const char* cell;
        bool move, match, destroy;
    };
    // The fruit F is the one cell here that can move and match yet cannot be destroyed.
    const Case cases[] = {
        {"1", true, true, true},       {"1/c2", false, true, true},
        {"1/i1", false, false, false}, {"1/j21", false, false, false},
        {"1/s1", false, false, false}, {"1/v", false, false, false},
        {"1/M", false, false, false},  {"1/g3e", true, true, true},
        {"F", true, true, false},      {"C", true, true, true},
        {"b3", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        BoardHarness h;
        h.Load(c.cell);
        const Tile& tile = *h.tile(0, 0);
        EXPECT_EQ(tile.CanMoveChip(), c.move);
        EXPECT_EQ(tile.CanSwapChip(), c.move);
        EXPECT_EQ(tile.CanMatchChip(), c.match);
        EXPECT_EQ(tile.CanDestroyChip(), c.destroy);
    }
}

// In j33 the first digit is the colour and the second the hit points. A call takes one point if
// the colour fits, and the blob goes with its last point.
TEST(TileTest, JellyBlobsBreakOneHitPointAtATime) {
    struct Case {
        const char* cell;
        int colour;
        const char* after;
    };
    // Colour -1 fits any blob: it takes j32 down to j31 and removes j61. Colour 4 leaves a blob of
    // colour 3 as it was.
    const Case cases[] = {
        {"1/j33", 3, "1/j32"}, {"1/j32", -1, "1/j31"}, {"1/j31", 3, "1"},
        {"1/j31", 4, "1/j31"}, {"1/j61", -1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        BoardHarness h;
        h.Load(c.cell);
        h.tile(0, 0)->DestroyJellyBlob(c.colour);
        EXPECT_EQ(h.Cell(0, 0), c.after);
    }
}

TEST(TileTest, AddingALevelStopsAtThree) {
    BoardHarness h;
    // The box starts one below the limit and the gold at it. The first AddBox makes 3 and returns
    // true, the second is refused, and AddGoo is refused at once. Chain and stone start from
    // nothing and get level 1.
    h.Load("1/i2g3");
    Tile& tile = *h.tile(0, 0);
    EXPECT_TRUE(tile.AddBox());
    EXPECT_FALSE(tile.AddBox());
    EXPECT_FALSE(tile.AddGoo());
    EXPECT_TRUE(tile.AddChain());
    EXPECT_TRUE(tile.AddStone());
    EXPECT_EQ(h.Cell(0, 0), "1/g3i3c1s1");
    EXPECT_TRUE(tile.boxObject) << "the box keeps its picture";
}

// Each broken layer sends a token to the slot that counts it; the slot counts down when the
// token lands.
TEST(TileTest, BrokenLayersReportTheirObjectives) {
    struct Case {
        const char* name;
        const char* cell;
        int objective;
        std::function<void(Tile&)> act;
        int left;  // of 5
    };
    // Gold g2 counts when it loses one level, although gold is left on the cell. Marking a tile
    // green twice counts once. Stone leaves the count at 5, even with the gold objective set.
    const Case cases[] = {
        {"gold", "1/g2", 1002, [](Tile& t) { t.DestroyGoo(); }, 4},
        {"box", "1/i1", 1008, [](Tile& t) { t.DestroyBox(); }, 4},
        {"chain", "1/c1", 1007, [](Tile& t) { t.DestroyChain(); }, 4},
        {"jelly", "1/j51", 1009, [](Tile& t) { t.DestroyJellyBlob(5); }, 4},
        {"grass", "1/v", 1004, [](Tile& t) { t.DestroyGrass(); }, 4},
        {"stone reports nothing", "1/s1", 1002, [](Tile& t) { t.DestroyStone(); }, 5},
        {"green once", "1", 1006, [](Tile& t) { t.AddGreenTile(), t.AddGreenTile(); }, 4},
        {"a mushroom liner counts as a mushroom", "1m", 1003,
         [](Tile& t) {
             // Makes the chip a liner by id while it stays a mushroom; the mushroom objective must
             // win over the colour.
             t.chip->id = 101;
             t.DestroyChip();
         },
         4},
        {"a liner counts as its colour", "1", 1,
         [](Tile& t) {
             // Id 101 is a liner of colour 1, so destroying it must count for objective 1 just as
             // a plain gem would.
             t.chip->id = 101;
             t.DestroyChip();
         },
         4},
        {"a coin counts as a coin", "C", 502, [](Tile& t) { t.DestroyChip(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        // The header line sets a single objective with a count of 5, so its state is at index 0.
        h.Load("objective: " + std::to_string(c.objective) + " 5\n" + c.cell);
        c.act(*h.tile(0, 0));
        h.RunUntilSettled();
        EXPECT_EQ(h.game().objectivesState[0].count, c.left);
    }
}

// Five layers break in one frame and two clips play: three golds share goldTile, while stone and
// box share ice.
TEST(TileTest, LayersOfOneKindBrokenInOneFrameSoundOnce) {
    BoardHarness h;
    h.Load("1/g1 2/g2 3/s1\n4/g1 5/i1 6/i1\n1 2 3");
    h.tile(0, 0)->DestroyGoo();
    h.tile(0, 1)->DestroyGoo();
    h.tile(1, 0)->DestroyGoo();
    h.tile(0, 2)->DestroyStone();
    h.tile(1, 1)->DestroyBox();
    EXPECT_EQ(h.TakePlayedClips(), (Names{"goldTile", "ice"}));
    h.runner().Step();
    // This cell began with two levels of gold, so it has one left to break after the frame has
    // passed.
    h.tile(0, 1)->DestroyGoo();
    EXPECT_EQ(h.TakePlayedClips(), Names{"goldTile"}) << "the lock lasts one frame";
}

// Cells whose row and column add up to an even number put their chip at depth -1, the others at 0:
// (0,0) and (1,1) against (0,1).
TEST(TileTest, ChipsTakeTheDepthOfTheirCheckerboardCell) {
    BoardHarness h;
    h.Load("1 2\n3 4");
    EXPECT_EQ(h.tile(0, 0)->chip->Position().z, -1.0f);
    EXPECT_EQ(h.tile(1, 1)->chip->Position().z, -1.0f);
    EXPECT_EQ(h.tile(0, 1)->chip->Position().z, 0.0f);
}

}  // namespace
