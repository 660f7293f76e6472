// Ivy creeping from its tiles onto neighbouring chips after the player's move. The more of
// the board is ivy already, the less it grows; the growth effects sow each new cell when
// they end.
#include <limits>
#include <string>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/GrassMaker.h"
#include "board/Tile.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"

namespace {

// Box, jelly, stone and the monster hold ivy in place: it neither counts nor grows there.
bool HeldDown(const Tile& tile) {
    return tile.boxLevel > 0 || tile.jellyBlobLevel > 0 || tile.stoneLevel > 0 || tile.monsterTile;
}

}  // namespace

float BoardController::GrassRatio(int ivyTiles, int freeChips) {
    // With no free chip left the board counts as all ivy: an infinite ratio, so no growth
    // (and nothing divided by zero).
    if (freeChips <= 0) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(ivyTiles) / static_cast<float>(freeChips);
}

int BoardController::GrassGrowthCells(float ratio, int draw) {
    if (ratio < 0.3f) {
        return draw <= 332 ? 0 : draw <= 665 ? 1 : 2;
    }
    if (ratio < 0.45f) {
        return draw <= 332 ? 0 : 1;
    }
    if (ratio < kGrassNoGrowthRatio) {
        return draw <= 665 ? 0 : 1;
    }
    return 0;
}

bool BoardController::CheckGrassExpansion() {
    if (!needCheckGrasses) {
        return false;
    }
    needCheckGrasses = false;
    int wanted = 0;
    if (forceGrassOnPositions) {
        forceGrassOnPositions = false;
        grassesPositions.clear();
        for (const VectorGeneric3<int>& cell : forcedGrassPositions) {
            // Sown on no tile, the growth would still raise the ivy objective: a count the
            // board could never bring down again.
            const Tile* tile = TileAt(cell.x, cell.y);
            if (tile == nullptr || tile->grass) {
                engine::Log::Warning(
                    "BoardController: the forced ivy growth onto " + std::to_string(cell.x) + "," +
                    std::to_string(cell.y) +
                    (tile == nullptr ? " finds no tile there" : " finds ivy there") +
                    " and is left out");
                continue;
            }
            grassesPositions.push_back(cell);
        }
        wanted = static_cast<int>(grassesPositions.size());
    } else {
        int ivy = 0;
        int free = 0;
        for (const Tile* tile : grid) {
            if (tile == nullptr || HeldDown(*tile)) {
                continue;
            }
            if (tile->grass) {
                ++ivy;
            } else if (tile->chainLevel <= 0 && tile->chip) {
                ++free;
            }
        }
        if (ivy == 0) {
            return false;
        }
        const float ratio = GrassRatio(ivy, free);
        // From 0.6 on the answer is no growth, without a draw.
        const int draw = ratio < kGrassNoGrowthRatio ? engine().random().Range(1, 1000) : 0;
        wanted = GrassGrowthCells(ratio, draw);
        if (wanted == 0) {
            return false;
        }
        grassesPositions.clear();
        for (int r = 0; r < boardDim; ++r) {
            for (int c = 0; c < boardDim; ++c) {
                const Tile* tile = grid(r, c);
                if (tile == nullptr || !tile->grass || HeldDown(*tile)) {
                    continue;
                }
                const VectorGeneric3<int> neighbours[] = {
                    {r, c - 1, 0}, {r, c + 1, 1}, {r - 1, c, 2}, {r + 1, c, 3}};
                for (const VectorGeneric3<int>& next : neighbours) {
                    if (CanMakeGrassOnTile(next.x, next.y)) {
                        AddGrassPosition(next.x, next.y, next.z);
                    }
                }
            }
        }
    }
    for (int grown = 0; grown < wanted && !grassesPositions.empty(); ++grown) {
        const int index = engine().random().Range(0, static_cast<int>(grassesPositions.size()));
        const VectorGeneric3<int> cell = grassesPositions[static_cast<size_t>(index)];
        grassesPositions.erase(grassesPositions.begin() + index);
        StartGrassMaker(cell);
    }
    // Ivy that found nowhere to go still had its turn: it sounds and takes the praise.
    lockNextGlobalCaption = true;
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->ivyGrowth, false);
    }
    return true;
}

void BoardController::StartGrassMaker(const VectorGeneric3<int>& cell) {
    ++grassMakersCount;
    engine::GameObject* object = engine().Instantiate(grassMakerTemplate, &transform());
    auto* maker = object != nullptr ? object->GetComponent<GrassMaker>() : nullptr;
    if (maker == nullptr) {
        // Without its effect the ivy grows at once, so the board never waits for it.
        if (object != nullptr) {
            engine().Destroy(object);
        }
        GrassMakerOnHalf();
        GrassMakerOnFinish(cell.x, cell.y);
        return;
    }
    const engine::Vector3 at = CellPosition(cell.x, cell.y);
    object->transform().SetLocalPosition({at.x, at.y, kGrassMakerDepth});
    object->transform().SetLocalScale(1.0f);
    const engine::Ref<BoardController> self = this;
    maker->Initialize(
        cell.x, cell.y, cell.z,
        [self](int r, int c) {
            if (BoardController* board = self.get()) {
                board->GrassMakerOnFinish(r, c);
            }
        },
        [self] {
            if (BoardController* board = self.get()) {
                board->GrassMakerOnHalf();
            }
        });
}

bool BoardController::CanMakeGrassOnTile(int r, int c) const {
    const Tile* tile = TileAt(r, c);
    return tile != nullptr && tile->chip && !HeldDown(*tile) && tile->chainLevel <= 0 &&
           !tile->grass;
}

void BoardController::AddGrassPosition(int r, int c, int dir) {
    for (const VectorGeneric3<int>& known : grassesPositions) {
        if (known.x == r && known.y == c) {
            return;
        }
    }
    grassesPositions.emplace_back(r, c, dir);
}

void BoardController::GrassMakerOnHalf() {
    if (GameController* game = Game()) {
        game->IncreaseObjective(static_cast<int>(OBJECTIVE_ID::GRASS));
    }
}

void BoardController::GrassMakerOnFinish(int r, int c) {
    // A cell that changed under the growth is still sown; one that became a hole has no tile
    // left to hold it.
    if (Tile* tile = TileAt(r, c)) {
        tile->SowGrass();
    }
    --grassMakersCount;
}

int BoardController::GrassDirection(DIRECTION direction) {
    switch (direction) {
        case DIRECTION::LEFT:
            return 0;
        case DIRECTION::RIGHT:
            return 1;
        case DIRECTION::UP:
            return 2;
        case DIRECTION::DOWN:
            return 3;
    }
    return 0;
}

void BoardController::ForceGrassOnPositions(int r1, int c1, DIRECTION d1, int r2, int c2,
                                            DIRECTION d2) {
    forcedGrassPositions = {VectorGeneric3<int>{r1, c1, GrassDirection(d1)},
                            VectorGeneric3<int>{r2, c2, GrassDirection(d2)}};
    forceGrassOnPositions = true;
}
