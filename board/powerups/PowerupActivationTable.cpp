#include "board/powerups/PowerupActivationTable.h"

#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "common/ChipId.h"

namespace {

constexpr int kHedgehog = static_cast<int>(CHIP_ID::CHIP_HEDGEHOG);

// A layer the hammer can break.
bool HasBreakableLayer(const Tile& tile) {
    return tile.boxLevel > 0 || tile.jellyBlobLevel > 0 || tile.stoneLevel > 0 || tile.grass;
}

bool Covered(const Tile& tile) {
    return HasBreakableLayer(tile) || tile.chainLevel > 0 || tile.monsterTile;
}

}  // namespace

bool PowerupActivationTable::Allows(int powerupId, const Tile& tile) {
    using namespace HandPowerups;
    if (powerupId < 1 || powerupId > kCount) {
        return false;
    }
    if (!tile.chip) {
        return powerupId == kHammer && HasBreakableLayer(tile);
    }
    // What the chip under a cover is does not matter to the shuffler nor to the hammer, which
    // breaks the cover; the others need the chip itself.
    if (Covered(tile) && powerupId != kHammer && powerupId != kShuffler) {
        return false;
    }
    const int id = tile.chip->id;
    if (id > 400) {
        if (powerupId == kHammer) {
            return id != static_cast<int>(CHIP_ID::FRUITS) || HasBreakableLayer(tile);
        }
        return powerupId == kShuffler;
    }
    if (id >= 101) {
        switch (powerupId) {
            case kInfuse:
                return false;
            case kRainbow:
                return id % 100 != kHedgehog;
            default:
                return true;
        }
    }
    if (id == kHedgehog) {
        return powerupId != kRainbow;
    }
    return id >= 1 && id < kHedgehog;
}
