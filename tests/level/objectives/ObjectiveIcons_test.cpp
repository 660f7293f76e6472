/*
 * Checks that an icon list and the lookup from objective kind to list position agree. Of gathers
 * the icon members of a slot into a list, and IndexOf gives the position for a kind, or nothing
 * for an unknown one.
 */
#include "level/objectives/ObjectiveIcons.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"

namespace {

// The icons as both slots name them.
struct Slot {
    engine::Ref<engine::GameObject> iconYellow, iconOrange, iconRed, iconVoilet, iconBlue,
        iconGreen, iconBlack, iconFlowers, iconFruits, iconPoints, iconGoldTiles, iconMushrooms,
        iconIvy, iconMonster, iconGreenTiles, iconCage, iconIce, iconJelly;
};

TEST(ObjectiveIconsTest, EachKindHasItsOwnIconAndNoKindNone) {
    using Icon = engine::Ref<engine::GameObject> Slot::*;
    const struct {
        int id;
        Icon icon;
    } kinds[] = {
        {1, &Slot::iconYellow},    {2, &Slot::iconOrange},       {3, &Slot::iconRed},
        {4, &Slot::iconVoilet},    {5, &Slot::iconBlue},         {6, &Slot::iconGreen},
        {7, &Slot::iconBlack},     {451, &Slot::iconFlowers},    {501, &Slot::iconFruits},
        {1001, &Slot::iconPoints}, {1002, &Slot::iconGoldTiles}, {1003, &Slot::iconMushrooms},
        {1004, &Slot::iconIvy},    {1005, &Slot::iconMonster},   {1006, &Slot::iconGreenTiles},
        {1007, &Slot::iconCage},   {1008, &Slot::iconIce},       {1009, &Slot::iconJelly},
    };
    Slot slot;
    const auto icons = ObjectiveIcons::Of(slot);
    std::set<size_t> used;
    for (const auto& kind : kinds) {
        const std::optional<size_t> index = ObjectiveIcons::IndexOf(kind.id);
        ASSERT_TRUE(index.has_value()) << kind.id;
        // Compares addresses of members, so it works although the refs in this slot hold no
        // objects.
        EXPECT_EQ(icons[*index], &(slot.*kind.icon)) << kind.id;
        used.insert(*index);
    }
    // A set drops repeated positions, so reaching kCount means that no two kinds share an icon and
    // no icon is left without a kind.
    EXPECT_EQ(used.size(), ObjectiveIcons::kCount) << "one icon a kind";
    // These lie next to the valid ids: 8 follows 7, 450 precedes 451, and 1000 and 1010 enclose
    // 1001 to 1009.
    for (const int none : {0, -1, 8, 450, 1000, 1010}) {
        EXPECT_FALSE(ObjectiveIcons::IndexOf(none).has_value()) << none;
    }
}

}  // namespace
