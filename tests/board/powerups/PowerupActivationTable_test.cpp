#include "board/powerups/PowerupActivationTable.h"

#include <gtest/gtest.h>

#include <string>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// The powerups a tile lets in, as five letters: hammer, shuffler, infuse, clonner, rainbow, or
// a dash for each one refused.
std::string LetIn(const Tile& tile) {
    std::string letters;
    for (int id = 1; id <= 5; ++id) {
        letters += PowerupActivationTable::Allows(id, tile) ? "HSICR"[id - 1] : '-';
    }
    return letters;
}

TEST(PowerupActivationTableTest, EachTileStateLetsInItsPowerups) {
    struct Case {
        const char* cell;
        const char* letIn;
    };
    const Case cases[] = {
        // No chip: only the hammer, and only with something to break.
        {"_", "-----"},
        {"_/i1", "H----"},
        {"_/j31", "H----"},
        {"_/s1", "H----"},
        {"_/v", "H----"},
        {"_/c1", "-----"},
        {"_/g1", "-----"},
        // A covered chip: the hammer breaks the cover, the shuffler does not care.
        {"3/i1", "HS---"},
        {"3/j32", "HS---"},
        {"3/s1", "HS---"},
        {"3/v", "HS---"},
        {"3/c1", "HS---"},
        {"3/M", "HS---"},
        {"H3/c1", "HS---"},
        {"7/i2", "HS---"},
        {"3/g2", "HSICR"},  // gold lies under the chip
        // Rainbows, bushes, fruits and coins: a fruit only inside something to break.
        {"R", "HS---"},
        {"b2", "HS---"},
        {"C", "HS---"},
        {"F", "-S---"},
        {"F/i1", "HS---"},
        {"F/v", "HS---"},
        {"F/c1", "-S---"},
        // Liners and bombs: no infuse, and no rainbow on the hedgehog's.
        {"H1", "HS-CR"},
        {"V4", "HS-CR"},
        {"B6", "HS-CR"},
        {"H7", "HS-C-"},
        {"V7", "HS-C-"},
        {"B7", "HS-C-"},
        // The hedgehog and the gems.
        {"7", "HSIC-"},
        {"1", "HSICR"},
        {"6m", "HSICR"},
        {"2t", "HSICR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        BoardHarness h;
        engine::Result<LevelDefinition> level = BoardText::Parse(std::string(c.cell) + " 1\n2 3\n");
        ASSERT_TRUE(level.ok()) << level.error();
        h.game().StartLevel(level.value(), 1);
        const Tile* tile = h.tile(0, 0);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(LetIn(*tile), c.letIn);
        EXPECT_FALSE(PowerupActivationTable::Allows(0, *tile));
        EXPECT_FALSE(PowerupActivationTable::Allows(6, *tile));
    }
}

}  // namespace
