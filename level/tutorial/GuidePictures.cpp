/*
 * Maps a guide to its picture name and sprite path, and a level to its guide. A value without a
 * guide gives an empty result, which callers have to expect.
 */
#include "level/tutorial/GuidePictures.h"

#include <array>

#include "common/Constans.h"

namespace GuidePictures {

namespace {

// In AVATAR_TYPE order, FAIRY first.
constexpr std::array<std::string_view, kCount> kNames = {
    "fairy",     "gnome",  "dwarf", "lizardman", "miner", "knightGirl",
    "sorceress", "goblin", "rouge", "elf",       "scout",
};

}  // namespace

std::string_view Name(AVATAR_TYPE guide) {
    // The guides' values count from 1 and the names from 0, so value 1 finds the first name and 0
    // or 12 finds none.
    const int index = static_cast<int>(guide) - 1;
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kNames[static_cast<size_t>(index)];
}

std::string Sprite(AVATAR_TYPE guide, DIRECTION balloon) {
    const std::string_view name = Name(guide);
    // Without this an unknown guide would yield a bare folder path.
    if (name.empty()) {
        return {};
    }
    return std::string(balloon == DIRECTION::UP ? "Guides/Up/" : "Guides/Down/") +
           std::string(name);
}

std::optional<AVATAR_TYPE> ForLevel(int levelNumber) {
    return Constans::tutorialAvatars.FirstNotBelow(levelNumber);
}

}  // namespace GuidePictures
