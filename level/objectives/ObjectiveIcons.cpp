/*
 * Maps an objective id to its place in the order that Of uses for a slot's icons.
 */
#include "level/objectives/ObjectiveIcons.h"

#include <algorithm>

#include "common/Enums.h"

namespace ObjectiveIcons {

namespace {

// Must match the order in Of entry by entry: BUSH is at index 7 here, and iconFlowers at 7 there.
// The compiler rejects an entry too many, but one too few would leave a zero at the end.
constexpr std::array<OBJECTIVE_ID, kCount> kKinds = {
    OBJECTIVE_ID::CHIP_YELLOW,   OBJECTIVE_ID::CHIP_ORANGE, OBJECTIVE_ID::CHIP_RED,
    OBJECTIVE_ID::CHIP_VOILET,   OBJECTIVE_ID::CHIP_BLUE,   OBJECTIVE_ID::CHIP_GREEN,
    OBJECTIVE_ID::CHIP_HEDGEHOG, OBJECTIVE_ID::BUSH,        OBJECTIVE_ID::FRUITS,
    OBJECTIVE_ID::POINTS,        OBJECTIVE_ID::GOLD_TILES,  OBJECTIVE_ID::MUSHROOMS,
    OBJECTIVE_ID::GRASS,         OBJECTIVE_ID::MONSTER,     OBJECTIVE_ID::GREEN_TILES,
    OBJECTIVE_ID::CHAIN,         OBJECTIVE_ID::BOX,         OBJECTIVE_ID::JELLY_BLOB,
};

}  // namespace

std::optional<size_t> IndexOf(int objectiveId) {
    const auto* found =
        std::find(kKinds.begin(), kKinds.end(), static_cast<OBJECTIVE_ID>(objectiveId));
    if (found == kKinds.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - kKinds.begin());
}

}  // namespace ObjectiveIcons
