// Gravity and refill: chips fall straight down, slide in diagonally where a column is
// blocked, and creators make new ones.
#include <memory>
#include <optional>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/ChipId.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"

// Fills the empty tiles of the board in one pass from the bottom row up. CheckEmptyTiles gives an
// empty creator tile to FillCreatedChip, lets any other tile take the chip straight above it, and
// tries CanSlideFrom for a diagonal one when nothing can come down the column. FillCreatedChip
// picks the new chip in a fixed order of priority and clears the one-shot request flags as it
// serves them. Its random chances go through GenerationFires, which compares a percent draw with
// the whole-number threshold worked out here.
int BoardController::PropabilityThreshold(float propability) {
    // Single precision on purpose: 0.29f × 100 is 29 in float, 28.999... in double.
    const float threshold = propability * 100.0f;
    return static_cast<int>(threshold);
}

bool BoardController::GenerationFires(bool enabled, float propability) {
    // Written so that a chance that is not a number never fires and never reaches the
    // conversion to an integer.
    if (!enabled || !(propability > 0.0f)) {
        return false;
    }
    // A certain chance spends no random draw, and very large or infinite values stop here before
    // the integer conversion.
    if (propability >= 1.0f) {
        return true;
    }
    // The upper bound is exclusive, so draws run from 1 to 100: 0.29 fires on 1 to 29, while 0.005
    // gives threshold 0 and does not fire.
    const int draw = engine::Engine::Get().random().Range(1, 101);
    return draw <= PropabilityThreshold(propability);
}

bool BoardController::CanGenerateBush() const {
    return GenerationFires(generateBush, bushPropability);
}

bool BoardController::CanGenerateMushroom() const {
    return GenerationFires(generateMushrooms, mushroomsPropability);
}

void BoardController::FillCreatedChip(Tile& tile) {
    int id = 0;
    bool mushroom = false;
    bool thief = false;
    int counter = 0;
    GameController* game = Game();
    const bool fruitsOpen = game != nullptr && !game->FruitsObjectiveAchieved();
    // Queued entries come before everything else. An entry of 803 makes a mushroom of colour 3,
    // while 12 would be used as the id itself. The entry is gone from the queue whatever chip
    // results.
    if (!tile.creatorQueue.empty()) {
        const int entry = tile.creatorQueue.front();
        tile.creatorQueue.erase(tile.creatorQueue.begin());
        if (entry >= 800 && entry <= 809) {
            mushroom = true;
            id = entry - 800;
        } else {
            id = entry;
        }
    } else if (generateFruits && canGenerateNewFruit && newFruitsToGenerate > 0 && fruitsOpen) {
        // Clearing the flag limits this to one fruit until it is set again, even if several
        // creators are empty in the same pass.
        canGenerateNewFruit = false;
        --newFruitsToGenerate;
        id = static_cast<int>(CHIP_ID::FRUITS);
    } else if (canGenerateNewCoin) {
        canGenerateNewCoin = false;
        id = static_cast<int>(CHIP_ID::COIN);
    } else if (CanGenerateBush()) {
        id = static_cast<int>(CHIP_ID::BUSH1);
    } else if (canGenerateNewThief) {
        id = Library::RandFromList(availableChips).value_or(0);
        // Only colours 1 to 6 can carry a thief. With another id the chip is made without one and
        // the request stays set for the next created chip.
        if (id >= 1 && id <= 6) {
            thief = true;
            counter = Constans::thiefChipCounter;
            canGenerateNewThief = false;
            thiefGenerationInterval = thiefsInterval;
        }
    } else {
        if (controlledCreators) {
            id = Library::RandFromIntListWithout(availableChips, tile.lastChipId);
        } else {
            id = Library::RandFromList(availableChips).value_or(0);
        }
        // The id is tested first, so the mushroom draw is made only for colours 1 to 6.
        if (id >= 1 && id <= 6 && CanGenerateMushroom()) {
            mushroom = true;
        }
    }
    if (id <= 0) {
        return;  // a level without colours makes nothing here
    }
    // The chip starts one cell above the tile, since y grows upwards while rows count downwards,
    // and falls into place from there.
    tile.SetChip(
        std::make_unique<Chip>(*this, id, tile.x(), tile.y() + 1.0f, mushroom, thief, counter),
        Chip::MOVE_DOWN, DIRECTION::DOWN);
}

// The source is the diagonal neighbour one row up, on the left for side -1 and on the right for 1.
// It must hold a chip at rest, and a tile beside the target must hold a resting chip too, while a
// hole there does not block the slide.
bool BoardController::CanSlideFrom(int r, int c, int side) const {
    const Tile* source = TileAt(r - 1, c + side);
    if (source == nullptr || !source->CanMoveChip() || !source->chip || source->chip->IsMoveing() ||
        source->chip->IsDestroing()) {
        return false;
    }
    if (!Inside(r, c + side)) {
        return false;
    }
    const Tile* beside = TileAt(r, c + side);
    // An empty tile beside refuses: its own column fills first.
    return beside == nullptr || (beside->chip && !beside->chip->IsMoveing());
}

void BoardController::CheckEmptyTiles() {
    // Going from the bottom up settles the tile below before this one looks at it for the fall
    // delay.
    for (int r = boardDim - 1; r >= 0; --r) {
        for (int c = boardDim - 1; c >= 0; --c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || tile->chip || !tile->CanMoveChip()) {
                continue;
            }
            if (tile->chipCreator) {
                FillCreatedChip(*tile);
                continue;
            }
            if (r == 0) {
                continue;
            }
            // Looks up the column for a chip or a creator until a hole or a tile that cannot move
            // its chip cuts it off. With a creator in row 0 and rows 1 to 3 empty, row 3 has
            // supply and waits for it instead of taking a chip from the side.
            bool supply = false;
            for (int up = r - 1; up >= 0; --up) {
                const Tile* above = TileAt(up, c);
                if (above == nullptr || !above->CanMoveChip()) {
                    break;
                }
                if (above->chip || above->chipCreator) {
                    supply = true;
                    break;
                }
            }
            if (supply) {
                // This cannot be null: supply is only set after the scan has passed or stopped at
                // row r - 1 with a tile there.
                Tile* above = TileAt(r - 1, c);
                if (!above->chip || above->chip->IsMoveing() || above->chip->IsDestroing()) {
                    continue;
                }
                // The chip that fell just before must reach chipFallDelay before the next one
                // follows, so a column falls staggered and not as one block.
                const Tile* below = TileAt(r + 1, c);
                if (below != nullptr && below->chip && below->chip->IsMoveing() &&
                    below->chip->per < chipFallDelay) {
                    continue;
                }
                tile->SetChip(above->GetChip(), Chip::MOVE_DOWN, DIRECTION::DOWN);
                continue;
            }
            // The draw is 0 or 1, so neither side is favoured. The other side is tried only if the
            // first has nothing to give.
            const int first = engine().random().Range(0, 2) == 1 ? 1 : -1;
            for (int side : {first, -first}) {
                if (CanSlideFrom(r, c, side)) {
                    tile->SetChip(TileAt(r - 1, c + side)->GetChip(), Chip::MOVE_CROSS,
                                  DIRECTION::DOWN);
                    break;
                }
            }
        }
    }
}
