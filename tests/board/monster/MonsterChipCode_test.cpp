/*
 * Packs chips into single integers and back, comparing both the code and the decoded chip with a
 * table of expected values.
 */
#include "board/monster/MonsterChipCode.h"

#include <gtest/gtest.h>

namespace {

TEST(MonsterChipCodeTest, AChipTravelsWithItsMarksAndComesBackWhole) {
    struct Case {
        MonsterChipCode chip;
        int32_t code;
        // Separate from chip because the counter is capped at 9: 15 goes in, 9 comes back.
        MonsterChipCode back;
    };
    // The marks add to the id: 100000 for a mushroom, 200000 for a thief, 10000 per count. Id 2
    // with both marks and count 3 gives 330002.
    const Case cases[] = {
        {{3, false, false, 0}, 3, {3, false, false, 0}},
        {{401, false, false, 0}, 401, {401, false, false, 0}},
        {{3, true, false, 0}, 100003, {3, true, false, 0}},
        {{103, true, false, 0}, 100103, {103, true, false, 0}},
        {{5, false, true, 4}, 240005, {5, false, true, 4}},
        {{5, false, true, 0}, 200005, {5, false, true, 0}},
        {{305, false, true, 9}, 290305, {305, false, true, 9}},
        // A thief counting past 9 comes back with 9.
        {{5, false, true, 12}, 290005, {5, false, true, 9}},
        // A mushroom that is a thief keeps both marks.
        {{2, true, true, 3}, 330002, {2, true, true, 3}},
        {{6, true, true, 15}, 390006, {6, true, true, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int32_t code = MonsterChipCode::Encode(c.chip.id, c.chip.isMushroom, c.chip.isThief,
                                                     c.chip.thiefCounter);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(MonsterChipCode::Decode(code), c.back);
    }
}

}  // namespace
