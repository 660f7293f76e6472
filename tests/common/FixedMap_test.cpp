/*
 * Checks at compile time that a fixed map built from unsorted entries finds exact keys and the
 * nearest key not below a given one.
 */
#include "common/FixedMap.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FixedMapTest, LooksUpByKeyWhateverTheOrderOfTheEntries) {
    constexpr auto map = MakeFixedMap<int, char>({{30, 'c'}, {10, 'a'}, {20, 'b'}});
    static_assert(map.Find(20) == 'b');
    static_assert(map.Find(15) == std::nullopt);
    static_assert(map.FirstNotBelow(11) == 'b');
    static_assert(map.FirstNotBelow(10) == 'a');
    static_assert(map.FirstNotBelow(-5) == 'a');
    static_assert(map.FirstNotBelow(31) == std::nullopt);
    // The entry given second comes first, so entries are kept sorted by key.
    EXPECT_EQ(map.entries().front().key, 10);
}

}  // namespace
