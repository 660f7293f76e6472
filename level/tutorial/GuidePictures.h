#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/Enums.h"

// The eleven guides who speak in the tutorial's balloons and greet the player in the start
// windows, and their pictures: one set for the top balloon, where a guide stands at its left and
// looks right into it, and one mirrored set for the bottom balloon. The pictures are keyed by
// AVATAR_TYPE, so a guide picked by level from Constans::tutorialAvatars is found by its kind.
namespace GuidePictures {

inline constexpr int kCount = 11;

// The guide's picture name ("fairy", "knightGirl"), empty for AUTO or a value of no guide.
std::string_view Name(AVATAR_TYPE guide);
// The packaged sprite of the guide for the balloon at the top (UP) or the bottom (anything
// else): "Guides/Up/fairy", "Guides/Down/fairy". Empty where Name is.
std::string Sprite(AVATAR_TYPE guide, DIRECTION balloon);
// The guide of a level: the one stored under the smallest key of the table that is not below
// the level. None past the table's last key (the map's levels all have one).
std::optional<AVATAR_TYPE> ForLevel(int levelNumber);

}  // namespace GuidePictures
