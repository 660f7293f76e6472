/*
 * Checks how a chip number splits into a colour and a special kind, first on picked ids and then
 * on each colour and kind pair.
 */
#include "common/ChipId.h"

#include <gtest/gtest.h>

namespace {

TEST(ChipIdTest, ColourAndSpecialKindOfEveryChip) {
    struct Case {
        int32_t id;
        int32_t colour;
        CHIP_SPECIAL_KIND kind;
    };
    // A number over a hundred is not enough to make a special: 100 and 108 fall just outside
    // colours 1 to 7 and give neither colour nor kind, while 801 and 816 have a colour but no
    // kind.
    const Case cases[] = {
        {307, 7, CHIP_SPECIAL_KIND::BOMB},  // a hedgehog bomb
        {101, 1, CHIP_SPECIAL_KIND::HORIZONTAL_LINER},
        {206, 6, CHIP_SPECIAL_KIND::VERTICAL_LINER},
        {3, 3, CHIP_SPECIAL_KIND::NONE},
        {7, 7, CHIP_SPECIAL_KIND::NONE},
        {401, 0, CHIP_SPECIAL_KIND::RAINBOW},
        {451, 0, CHIP_SPECIAL_KIND::NONE},
        {502, 0, CHIP_SPECIAL_KIND::NONE},
        {-1, 0, CHIP_SPECIAL_KIND::NONE},
        {801, 1, CHIP_SPECIAL_KIND::NONE},  // a mushroom of a level file
        {816, 6, CHIP_SPECIAL_KIND::NONE},  // a thief of a level file
        {100, 0, CHIP_SPECIAL_KIND::NONE},  // no chip has these numbers
        {108, 0, CHIP_SPECIAL_KIND::NONE},
    };
    for (const Case& c : cases) {
        const auto chip = static_cast<CHIP_ID>(c.id);
        EXPECT_EQ(ChipColor(chip), c.colour) << c.id;
        EXPECT_EQ(ChipSpecialKind(chip), c.kind) << c.id;
    }
}

TEST(ChipIdTest, APlainChipPlusHundredsIsASpecialOfItsColour) {
    for (int32_t colour = 1; colour <= 7; ++colour) {
        for (int32_t kind = 1; kind <= 3; ++kind) {
            const auto chip = static_cast<CHIP_ID>(colour + kind * 100);
            EXPECT_EQ(ChipColor(chip), colour);
            // Kind 2 with colour 5 is 205. Together with the table above, this ties the enum
            // values to the hundreds: horizontal 1, vertical 2, bomb 3.
            EXPECT_EQ(ChipSpecialKind(chip), static_cast<CHIP_SPECIAL_KIND>(kind));
        }
    }
}

}  // namespace
