#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/FixedMap.h"

// The pictures and names of the monsters a level can put on its board, by avatar id (a
// level's seventh monster parameter). Id 0 is a placeholder with no picture; the real
// avatars are 1..21, the order the monster gallery shows them and the level editor cycles
// through them. The ids are stored in level files, so entries never move.
class MonstersMetadata {
public:
    static constexpr int32_t firstAvatar = 1;
    static constexpr int32_t lastAvatar = 21;

    // Picture names under the packaged folder "MonstersAvatars/".
    static constexpr auto avatarPaths = MakeFixedMap<int32_t, std::string_view>({
        {0, "null"},         {1, "ent"},       {2, "iceGolem"},   {3, "lizard"},
        {4, "crab"},         {5, "orc"},       {6, "mag"},        {7, "lich"},
        {8, "cyclop"},       {9, "swarm"},     {10, "werewolf"},  {11, "woodSpider"},
        {12, "stoneGolem"},  {13, "overlord"}, {14, "scorpion"},  {15, "troll"},
        {16, "stoneKnight"}, {17, "skeleton"}, {18, "orcShaman"}, {19, "minion"},
        {20, "ghost"},       {21, "drow"},
    });

    // What the player reads beside the picture.
    static constexpr auto names = MakeFixedMap<int32_t, std::string_view>({
        {0, "null"},          {1, "Dark Ent"},    {2, "Ice Golem"},   {3, "Lizard King"},
        {4, "Giant Crab"},    {5, "Orc Warrior"}, {6, "Red Wizard"},  {7, "Lich"},
        {8, "Cyclop"},        {9, "Swarm"},       {10, "Werewolf"},   {11, "Wood Spider"},
        {12, "Stone Golem"},  {13, "Overlord"},   {14, "Scorpion"},   {15, "Troll"},
        {16, "Stone Knight"}, {17, "Skeleton"},   {18, "Orc Shaman"}, {19, "Minion"},
        {20, "Misty Ghost"},  {21, "Dark Elf"},
    });

    // The packaged sprite of an avatar, "MonstersAvatars/" + its picture name; nothing for the
    // placeholder or an id outside the table, so a level with a bad avatar id shows its
    // monster without a picture instead of failing.
    static std::optional<std::string> AvatarSprite(int32_t avatarId);
};

static_assert(MonstersMetadata::avatarPaths.size() == 22);
static_assert(MonstersMetadata::names.size() == 22);
static_assert(MonstersMetadata::avatarPaths.entries().back().key == MonstersMetadata::lastAvatar);
