/*
 * Checks the avatar lookups against a hand-written copy of their 22 rows, then the sprite path
 * built from each real row, then ids that have none. No board or instance is needed. Id 0 is the
 * odd one: Find answers it with the string "null", while AvatarSprite refuses it, so it sits in
 * the table yet outside the range of real avatars.
 */
#include "board/monster/MonstersMetadata.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

// Picture and display names reach level files and the gallery as they stand.
TEST(MonstersMetadataTest, EachAvatarHasItsPictureAndName) {
    struct Case {
        int32_t id;
        std::string_view path, name;
    };
    const Case cases[] = {
        {0, "null", "null"},
        {1, "ent", "Dark Ent"},
        {2, "iceGolem", "Ice Golem"},
        {3, "lizard", "Lizard King"},
        {4, "crab", "Giant Crab"},
        {5, "orc", "Orc Warrior"},
        {6, "mag", "Red Wizard"},
        {7, "lich", "Lich"},
        {8, "cyclop", "Cyclop"},
        {9, "swarm", "Swarm"},
        {10, "werewolf", "Werewolf"},
        {11, "woodSpider", "Wood Spider"},
        {12, "stoneGolem", "Stone Golem"},
        {13, "overlord", "Overlord"},
        {14, "scorpion", "Scorpion"},
        {15, "troll", "Troll"},
        {16, "stoneKnight", "Stone Knight"},
        {17, "skeleton", "Skeleton"},
        {18, "orcShaman", "Orc Shaman"},
        {19, "minion", "Minion"},
        {20, "ghost", "Misty Ghost"},
        {21, "drow", "Dark Elf"},
    };
    // Ids 0 to 21 make 22 rows, so a row dropped from this list stops the build.
    static_assert(std::size(cases) == 22);
    for (const Case& c : cases) {
        EXPECT_EQ(MonstersMetadata::avatarPaths.Find(c.id), c.path) << c.id;
        EXPECT_EQ(MonstersMetadata::names.Find(c.id), c.name) << c.id;
    }
}

TEST(MonstersMetadataTest, EveryRealAvatarHasItsOwnSprite) {
    std::set<std::string> sprites;
    for (int32_t id = MonstersMetadata::firstAvatar; id <= MonstersMetadata::lastAvatar; ++id) {
        const std::optional<std::string> sprite = MonstersMetadata::AvatarSprite(id);
        // Must stop the test here, as the next line dereferences the sprite.
        ASSERT_TRUE(sprite) << id;
        EXPECT_EQ(*sprite,
                  "MonstersAvatars/" + std::string(*MonstersMetadata::avatarPaths.Find(id)));
        sprites.insert(*sprite);
    }
    // The set drops duplicates: two avatars sharing a path would leave 20.
    EXPECT_EQ(sprites.size(), 21u);
    EXPECT_EQ(MonstersMetadata::AvatarSprite(3), "MonstersAvatars/lizard");
}

// A level file may carry any number in its avatar slot: the placeholder and ids outside the
// table give no picture, and nothing reads past the table.
TEST(MonstersMetadataTest, ThePlaceholderAndUnknownIdsHaveNoPicture) {
    for (const int32_t id : {0, -1, 22, 100, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(MonstersMetadata::AvatarSprite(id), std::nullopt) << id;
    }
    // Id 0 is left out because both tables do hold a row for it.
    for (const int32_t id : {-1, 22, INT32_MAX}) {
        EXPECT_EQ(MonstersMetadata::avatarPaths.Find(id), std::nullopt) << id;
        EXPECT_EQ(MonstersMetadata::names.Find(id), std::nullopt) << id;
    }
}

}  // namespace
