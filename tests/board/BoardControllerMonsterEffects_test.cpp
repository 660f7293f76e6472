/*
 * Checks the effects a monster can have on the board, calling each one directly on a settled
 * level. An effect that adds a layer the player has to clear must raise the matching objective by
 * one, and one that finds the layer at its top level must change neither tile nor count. The
 * checks follow the call without a frame in between, so the change has to be complete when the
 * effect returns. The tornado is the exception, as it starts a shuffle that runs on until the
 * board settles.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Gold, ice and chains at their second and top levels, a plain chip and a green cell, with a
// move open on the last two rows; the level asks for gold, ice and chains.
constexpr const char* kBoard =
    "objective: 1002 5\nobjective: 1008 5\nobjective: 1007 5\n"
    "1/g2 2/g3 3/i1 4/i3\n"
    "5/c2 6/c3 1 2/e\n"
    "2 1 3 5\n"
    "3 3 5 6\n";

TEST(BoardControllerMonsterEffectsTest, EachEffectChangesItsTileAndCountsBackWhatItAdds) {
    struct Case {
        const char* name;
        std::function<void(BoardController&)> effect;
        int r, c;
        const char* cell;
        std::array<int, 3> objectives;  // gold, ice, chains left
    };
    // Gold shows the pattern: at (0, 0) g2 becomes g3 and its count goes from 5 to 6, while at (0,
    // 1) g3 is already the top and the count stays at 5. Ice and chains follow the same rule.
    // Burning and robbing empty the tile, the bush takes the chip's place but leaves the green
    // under it, and id 203 reads as V3. The last case aims outside the 4 by 4 board and looks at
    // (0, 0) to see that nothing changed.
    const Case cases[] = {
        {"gold on gold", [](BoardController& b) { b.GiltTile(0, 0); }, 0, 0, "1/g3", {6, 5, 5}},
        {"gold at the top", [](BoardController& b) { b.GiltTile(0, 1); }, 0, 1, "2/g3", {5, 5, 5}},
        {"ice on ice", [](BoardController& b) { b.FrozeTile(0, 2); }, 0, 2, "3/i2", {5, 6, 5}},
        {"ice at the top", [](BoardController& b) { b.FrozeTile(0, 3); }, 0, 3, "4/i3", {5, 5, 5}},
        {"a chain more", [](BoardController& b) { b.CageTile(1, 0); }, 1, 0, "5/c3", {5, 5, 6}},
        {"chains at the top",
         [](BoardController& b) { b.CageTile(1, 1); },
         1,
         1,
         "6/c3",
         {5, 5, 5}},
        {"stone, no objective",
         [](BoardController& b) { b.StoneTile(1, 2); },
         1,
         2,
         "1/s1",
         {5, 5, 5}},
        {"burnt", [](BoardController& b) { b.BurnChip(1, 2); }, 1, 2, "_", {5, 5, 5}},
        {"robbed", [](BoardController& b) { b.RobTile(1, 2); }, 1, 2, "_", {5, 5, 5}},
        {"a bush grows", [](BoardController& b) { b.FlowerTile(1, 3); }, 1, 3, "b1/e", {5, 5, 5}},
        {"a chip put back",
         [](BoardController& b) { b.SetChip(1, 2, 203, false, false, 0); },
         1,
         2,
         "V3",
         {5, 5, 5}},
        {"a thief put back",
         [](BoardController& b) { b.SetChip(1, 2, 4, false, true, 9); },
         1,
         2,
         "4t9",
         {5, 5, 5}},
        {"off the board", [](BoardController& b) { b.GiltTile(7, 7); }, 0, 0, "1/g2", {5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so no effect builds on the one before it.
        BoardHarness h(2);
        h.Load(kBoard);
        // Taken after the load, so the comparison covers the effect alone, whatever the level
        // started with.
        const int points = h.game().points;
        c.effect(h.board());
        EXPECT_EQ(h.Cell(c.r, c.c), c.cell);
        // The slots follow the order of the objective lines in kBoard: gold, ice, chains.
        const auto& slots = h.game().objectivesState;
        EXPECT_EQ((std::array<int, 3>{slots[0].count, slots[1].count, slots[2].count}),
                  c.objectives);
        // Nothing the monster does pays the player or flies to a slot.
        EXPECT_EQ(h.game().points, points);
        EXPECT_EQ(h.game().objectiveChargersCount, 0);
        // Burnt and robbed tiles have no chip left, so the pointer is tested before it is used.
        if (const Tile* tile = h.tile(c.r, c.c); tile->chip) {
            EXPECT_FALSE(tile->chip->IsBusy());  // it stands in place at once
        }
    }
}

TEST(BoardControllerMonsterEffectsTest, AChipPutBackKeepsBothItsMarks) {
    BoardHarness h(2);
    h.Load(kBoard);
    // The last three arguments are the mushroom mark, the thief mark and the thief's counter. Both
    // marks are set together to show that neither overwrites the other, and the chip's fields are
    // read directly for that.
    h.board().SetChip(1, 2, 5, true, true, 3);
    const Chip& chip = *h.tile(1, 2)->chip;
    EXPECT_EQ(chip.id, 5);
    EXPECT_TRUE(chip.isMushroom);
    EXPECT_TRUE(chip.isThief);
    EXPECT_EQ(chip.thiefCounter, 3);
}

TEST(BoardControllerMonsterEffectsTest, TheTornadoStartsAShuffleAndAskesForMovesAfterIt) {
    BoardHarness h(2);
    h.Load(kBoard);
    // Lowered first, so that finding it true afterwards proves the tornado raised it. The shuffle
    // moves the chips around, so an earlier answer about open moves no longer holds.
    h.board().needCheckNoMoves = false;
    h.board().TornadoEffect();
    EXPECT_TRUE(h.board().needCheckNoMoves);
    // The tornado runs through the same state as the hand powerup with id 2: progress starts at 0,
    // its step is 1, and the list of positions must already be filled.
    EXPECT_EQ(h.board().handPowerupId, 2);
    EXPECT_EQ(h.board().handPowerupPer, 0.0f);
    EXPECT_EQ(h.board().handPowerupDPer, 1.0f);
    EXPECT_FALSE(h.board().handPowerupPositions.empty());
    EXPECT_TRUE(h.RunUntilSettled());
    // The id has to return to 0 by the time the board settles, as that is what marks the shuffle
    // as over.
    EXPECT_EQ(h.board().handPowerupId, 0);
}

}  // namespace
