// What the code around the board asks of it: the bonus phase after a won level, the
// pre-level boosters, the level controller, the tutorial, the powerups and the effect
// runners. Every query visits the cells row by row from row 0, columns from 0, and skips
// holes.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Box, stone, ivy and the monster hold whatever lies under them; jelly holds it back from
// some questions and not from others.
bool CoveredByBoxStoneIvyOrMonster(const Tile& tile) {
    return tile.boxLevel > 0 || tile.stoneLevel > 0 || tile.grass || tile.monsterTile;
}

bool FreeCell(const Tile& tile) {
    return !CoveredByBoxStoneIvyOrMonster(tile) && tile.jellyBlobLevel <= 0 && tile.chainLevel <= 0;
}

// A cell a spark, an infuse or a booster may turn into a special.
bool FreePlainCell(const Tile& tile) {
    return FreeCell(tile) && tile.chip && tile.chip->id >= 1 && tile.chip->id <= 100;
}

TilePosition PositionOf(const Tile& tile, int param) {
    const engine::Vector3 at = tile.GetPosition();
    return {tile.r, tile.c, at.x, at.y, at.z, param};
}

}  // namespace

Tile* BoardController::GetTileInDim(float x, float y) const {
    // Only the cells whose squares can hold the point are tried, in row order.
    const float half = static_cast<float>(boardDim) / 2.0f;
    const float rowAt = half - y - 0.5f;
    const float colAt = x + half - 0.5f;
    if (!std::isfinite(rowAt) || !std::isfinite(colAt)) {
        return nullptr;
    }
    const float rowLow = std::ceil(rowAt - 0.5f);
    const float colLow = std::ceil(colAt - 0.5f);
    if (rowLow > static_cast<float>(boardDim) || colLow > static_cast<float>(boardDim) ||
        rowLow < -2.0f || colLow < -2.0f) {
        return nullptr;
    }
    const int r0 = static_cast<int>(rowLow);
    const int c0 = static_cast<int>(colLow);
    for (int r = r0; r <= r0 + 1; ++r) {
        for (int c = c0; c <= c0 + 1; ++c) {
            Tile* tile = TileAt(r, c);
            if (tile != nullptr && tile->PointInDim(x, y)) {
                return tile;
            }
        }
    }
    return nullptr;
}

void BoardController::ActivateAllPowerups() {
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || !tile->chip || !Chip::IsSpecial(tile->chip->id) ||
                tile->chip->lockPowerup || CoveredByBoxStoneIvyOrMonster(*tile)) {
                continue;
            }
            ActivatePowerup(r, c, tile->chip->id, 402, false);
            // The special stays on its tile until its own runners reach it; spent, it must
            // not go off a second time then.
            if (tile->chip) {
                tile->chip->lockPowerup = true;
            }
        }
    }
}

bool BoardController::AnyPowerupOnBoard() const {
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && Chip::IsSpecial(tile->chip->id) &&
            !tile->chip->lockPowerup && !CoveredByBoxStoneIvyOrMonster(*tile) &&
            tile->jellyBlobLevel <= 0) {
            return true;
        }
    }
    return false;
}

bool BoardController::IsChipOnBoard(int id) const {
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && tile->chip->id == id &&
            !CoveredByBoxStoneIvyOrMonster(*tile) && tile->jellyBlobLevel <= 0) {
            return true;
        }
    }
    return false;
}

void BoardController::MakePowerupOnChip(int r, int c, int pwp) {
    Tile* tile = TileAt(r, c);
    // Only the three kinds a plain chip can become; any other number would make a chip id
    // that no rule knows.
    if (tile == nullptr || !tile->chip || tile->chip->id > 100 || pwp < 1 || pwp > 3) {
        return;
    }
    const Chip& old = *tile->chip;
    const int id = old.id + pwp * 100;
    const bool mushroom = old.isMushroom;
    const bool thief = old.isThief;
    const int thiefCounter = old.thiefCounter;
    tile->DestroyChipImmediately();
    tile->SetChip(
        std::make_unique<Chip>(*this, id, tile->x(), tile->y(), mushroom, thief, thiefCounter),
        Chip::NO_MOVE, DIRECTION::DOWN);
}

void BoardController::ChangeChipToRandomPowerup(int r, int c) {
    MakePowerupOnChip(r, c, engine().random().Range(1, 4));
}

bool BoardController::CanSetPowerupOnTile(int r, int c) const {
    const Tile* tile = TileAt(r, c);
    return tile != nullptr && FreePlainCell(*tile);
}

std::optional<TilePosition> BoardController::GetRandomTileWithNoPowerup(int ro, int co) {
    std::vector<const Tile*> free;
    for (const Tile* tile : grid) {
        if (tile != nullptr && FreePlainCell(*tile) && !(tile->r == ro && tile->c == co)) {
            free.push_back(tile);
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    const int index = engine().random().Range(0, static_cast<int>(free.size()));
    return PositionOf(*free[static_cast<size_t>(index)], 0);
}

std::vector<std::optional<TilePosition>> BoardController::GetTilesForFinisher(int count) {
    const int dim = boardDim;
    // -1: not to be drawn; 0: a free plain chip; 1..4: a special, or a cell already given.
    Array2D<int32_t> kinds(dim, dim, -1);
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const Tile* tile = grid(r, c);
            if (tile != nullptr && FreeCell(*tile) && tile->chip && tile->chip->id <= 400) {
                kinds(r, c) = tile->chip->id <= 100 ? 0 : tile->chip->id / 100;
            }
        }
    }
    std::vector<std::optional<TilePosition>> cells;
    if (count <= 0) {
        return cells;
    }
    cells.reserve(static_cast<size_t>(count));
    int kind = engine().random().Range(1, 4);
    for (int i = 0; i < count; ++i) {
        kind = kind == 3 ? 1 : kind + 1;
        std::optional<TilePosition> found;
        for (int draw = 0; draw < 50; ++draw) {
            const int r = engine().random().Range(0, dim);
            const int c = engine().random().Range(0, dim);
            if (kinds(r, c) == 0) {
                kinds(r, c) = kind;
                found = PositionOf(*grid(r, c), kind);
                break;
            }
        }
        cells.push_back(found);
    }
    return cells;
}

BoardController::SkippedFinisher BoardController::CalculatePointsAfterSkipFinisher(
    int moves) const {
    // The estimate is part of the level's score: it is worked out in single precision in
    // this order, so that every platform gives the same points.
    const float n = static_cast<float>(boardDim);
    const float cells = static_cast<float>(boardDim * boardDim);
    const float rainbowWorth = cells / 3.0f;
    float specialsWorth = 0.0f;
    float tiles = 0.0f;
    int liners = 0;
    int rainbows = 0;
    for (const Tile* tile : grid) {
        if (tile == nullptr) {
            continue;
        }
        tiles += 1.0f;
        if (!tile->chip) {
            continue;
        }
        const int id = tile->chip->id;
        if (id == 401) {
            specialsWorth += rainbowWorth;
            ++rainbows;
        } else if (Chip::IsLiner(id)) {
            specialsWorth += n;
            ++liners;
        } else if (Chip::IsBomb(id)) {
            specialsWorth += 9.0f;
            ++liners;
        }
    }
    const float m3 = static_cast<float>(moves) / 3.0f;
    const float base = (m3 * 9.0f + (m3 + m3) * n) + specialsWorth;
    const float coverage = std::min(tiles / cells, 1.0f);
    const float k = controlledCreators ? 0.1875f : 0.25f;
    const int colours = static_cast<int>(availableChips.size());
    float colourFactor = static_cast<float>(colours) * -0.025f + 1.0f;
    if (generateBush) {
        colourFactor = colourFactor + -0.05f;
    }
    const float total =
        base * coverage + colourFactor * (std::min(n / 9.0f, 1.0f) * (coverage * (base * k)));

    // A count beyond an int (a broken move count) stays at the limit instead of wrapping.
    auto truncate = [](float value) {
        constexpr float kLimit = 2147483648.0f;
        if (value >= kLimit) {
            return INT_MAX;
        }
        if (value <= -kLimit) {
            return INT_MIN;
        }
        return static_cast<int>(value);
    };
    SkippedFinisher result;
    result.points = truncate(total * 250.0f);
    result.firedSpecials = 2 * (moves + liners);
    result.rainbows = rainbows;
    const int shares = generateBush ? colours + 1 : colours;
    for (const int32_t colour : availableChips) {
        if (colour >= 1 && colour <= 6) {
            result.chipsByColour[static_cast<size_t>(colour - 1)] =
                truncate(total / static_cast<float>(shares));
        }
    }
    return result;
}

engine::Vector3 BoardController::GetCoinPosition() const {
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && tile->chip->id == 502) {
            return transform().TransformPoint(tile->chip->Position());
        }
    }
    return {};
}

int BoardController::GetGreenTilesCount() const {
    int count = 0;
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->greenTile) {
            ++count;
        }
    }
    return count;
}
