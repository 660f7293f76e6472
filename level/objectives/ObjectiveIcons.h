#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}

// The icons of an objective slot, one per objective kind, in the order the kinds are numbered:
// the six chip colours and the hedgehog, bush, fruits, points, gold tiles, mushrooms, grass,
// the monster, green tiles, chain, box and jelly. The level's own slot (Objective) and the
// out-of-moves window's (ObjectiveLosePanel) carry the same icons under the same names.
namespace ObjectiveIcons {

inline constexpr size_t kCount = 18;

// Where the icon of an objective kind stands in that order; none for an id of no kind, the
// empty slot's, which shows no icon.
std::optional<size_t> IndexOf(int objectiveId);

// The slot's icons in that order.
template <class Slot>
std::array<engine::Ref<engine::GameObject>*, kCount> Of(Slot& slot) {
    return {&slot.iconYellow, &slot.iconOrange,  &slot.iconRed,        &slot.iconVoilet,
            &slot.iconBlue,   &slot.iconGreen,   &slot.iconBlack,      &slot.iconFlowers,
            &slot.iconFruits, &slot.iconPoints,  &slot.iconGoldTiles,  &slot.iconMushrooms,
            &slot.iconIvy,    &slot.iconMonster, &slot.iconGreenTiles, &slot.iconCage,
            &slot.iconIce,    &slot.iconJelly};
}

}  // namespace ObjectiveIcons
