// Where a monster's attack strikes: the cells each kind may take, drawn at random from the
// candidates of its rule.
#include <algorithm>
#include <functional>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/MonsterChipCode.h"
#include "common/ChipId.h"
#include "common/Library.h"
#include "level/GameController.h"

namespace {

constexpr int kHedgehogColour = 7;
constexpr int kLastSixColours = 6;

// A cell the monster's thieving kinds may reach: no cover of the monster, no ivy, and no
// stone, box, jelly or chain holding its chip. Gold and green paint lie under the chip.
bool OpenCell(const Tile& tile) {
    return !tile.monsterTile && !tile.grass && tile.stoneLevel <= 0 && tile.boxLevel <= 0 &&
           tile.jellyBlobLevel <= 0 && tile.chainLevel <= 0;
}

// A gem of the six colours in any of its forms, or the rainbow: what can be carried off. The
// hedgehog and its specials, bushes, fruits and coins stay.
bool TakeableChip(int id) {
    return (id < 400 && id % 100 != kHedgehogColour) || (id >= 400 && id <= 450);
}

TilePosition Target(const Tile& tile, int param) {
    const engine::Vector3 at = tile.GetPosition();
    return TilePosition(tile.r, tile.c, at.x, at.y, at.z, param);
}

// Up to `count` of the candidates, drawn one by one at random, appended to `result`.
void DrawInto(std::vector<TilePosition> candidates, int count, std::vector<TilePosition>& result) {
    for (int drawn = 0; drawn < count && !candidates.empty(); ++drawn) {
        const TilePosition pick = *Library::RandFromList(candidates);
        candidates.erase(std::find(candidates.begin(), candidates.end(), pick));
        result.push_back(pick);
    }
}

// The cells, row by row, whose tile and chip pass the rule, with their parameter.
std::vector<TilePosition> Candidates(const Array2D<Tile*>& grid,
                                     const std::function<bool(const Tile&, const Chip&)>& rule,
                                     const std::function<int(const Tile&)>& param = {}) {
    std::vector<TilePosition> candidates;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) {
            const Tile* tile = grid(r, c);
            if (tile != nullptr && tile->chip && rule(*tile, *tile->chip)) {
                candidates.push_back(Target(*tile, param ? param(*tile) : 0));
            }
        }
    }
    return candidates;
}

// The projectile kinds land on any chip outside the monster's block; a layer already at its
// top level simply takes no more.
bool OutsideMonsterWithoutIvy(const Tile& tile, const Chip&) {
    return !tile.monsterTile && !tile.grass;
}

}  // namespace

std::vector<TilePosition> BoardController::GetTilesToGlit(int count) {
    std::vector<TilePosition> result;
    DrawInto(Candidates(grid, [](const Tile& tile,
                                 const Chip&) { return !tile.monsterTile && !tile.greenTile; }),
             count, result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToFroze(int count) {
    std::vector<TilePosition> result;
    DrawInto(Candidates(grid, OutsideMonsterWithoutIvy), count, result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToCage(int count) {
    std::vector<TilePosition> result;
    DrawInto(Candidates(
                 grid,
                 [](const Tile& tile, const Chip& chip) {
                     return OutsideMonsterWithoutIvy(tile, chip) && chip.id <= kHedgehogColour;
                 },
                 [](const Tile& tile) { return tile.chainLevel; }),
             count, result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToStone(int count) {
    std::vector<TilePosition> result;
    DrawInto(Candidates(grid, OutsideMonsterWithoutIvy), count, result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToBurnFlower(int count) {
    std::vector<TilePosition> result;
    // Young bushes burn first; grown ones never.
    DrawInto(Candidates(grid,
                        [](const Tile& tile, const Chip& chip) {
                            return OpenCell(tile) && chip.id == static_cast<int>(CHIP_ID::BUSH1);
                        }),
             count, result);
    DrawInto(Candidates(grid,
                        [](const Tile& tile, const Chip& chip) {
                            return OpenCell(tile) && chip.id <= kLastSixColours;
                        }),
             count - static_cast<int>(result.size()), result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToRob(int count) {
    const GameController* game = Game();
    auto wanted = [game](const Chip& chip) {
        return game != nullptr && game->IsObjectiveOfTypeActive(chip.id);
    };
    auto code = [](const Tile& tile) { return MonsterChipCode::Encode(*tile.chip); };
    std::vector<TilePosition> result;
    // What the player still has to collect goes first.
    DrawInto(Candidates(
                 grid,
                 [&](const Tile& tile, const Chip& chip) {
                     return OpenCell(tile) && TakeableChip(chip.id) && wanted(chip);
                 },
                 code),
             count, result);
    DrawInto(Candidates(
                 grid,
                 [&](const Tile& tile, const Chip& chip) {
                     return OpenCell(tile) && TakeableChip(chip.id) && !wanted(chip);
                 },
                 code),
             count - static_cast<int>(result.size()), result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToFlower(int count) {
    std::vector<TilePosition> result;
    DrawInto(
        Candidates(grid, [](const Tile& tile,
                            const Chip& chip) { return OpenCell(tile) && TakeableChip(chip.id); }),
        count, result);
    return result;
}

std::vector<TilePosition> BoardController::GetTilesToSwapFruits() {
    constexpr int kFruit = static_cast<int>(CHIP_ID::FRUITS);
    auto fruitAt = [this](int r, int c) {
        const Tile* tile = TileAt(r, c);
        return tile != nullptr && OpenCell(*tile) && tile->chip && tile->chip->id == kFruit;
    };
    // The lowest fruit on an open cell of each column, in scan order.
    std::vector<const Tile*> fruits;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            if (!fruitAt(r, c)) {
                continue;
            }
            bool lowerFruit = false;
            for (int below = r + 1; below < boardDim && !lowerFruit; ++below) {
                lowerFruit = fruitAt(below, c);
            }
            if (!lowerFruit) {
                fruits.push_back(TileAt(r, c));
            }
        }
    }
    std::vector<TilePosition> result;
    for (const Tile* fruit : fruits) {
        // Its partner: the first chip from the top of its column down to just above it.
        for (int r = 0; r < fruit->r; ++r) {
            const Tile* tile = TileAt(r, fruit->c);
            if (tile != nullptr && OpenCell(*tile) && tile->chip && tile->chip->id != kFruit) {
                result.push_back(Target(*fruit, kFruit));
                result.push_back(Target(*tile, MonsterChipCode::Encode(*tile->chip)));
                break;
            }
        }
    }
    return result;
}
