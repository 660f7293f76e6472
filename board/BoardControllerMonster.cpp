// The board's side of its monster: placing it over its block at the layout, waiting while it
// strikes, and what its death does to the cells it stood on.
#include <algorithm>

#include "board/BoardController.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "level/LevelDefinition.h"

namespace {

constexpr float kMonsterDepth = -8.0f;
// Death types that empty the monster's cells, and the one that takes them off the board.
constexpr int kEmptyTiles = 2;
constexpr int kLeaveHole = 3;

}  // namespace

bool BoardController::MonsterAtackInProgress() const {
    const Monster* script = monsterScript.get();
    return haveMonster && script != nullptr && script->AtackInProgress();
}

void BoardController::PlaceMonster(const LevelDefinition& level) {
    // A board laid out again takes the last level's monster away first.
    if (engine::GameObject* old = monster.get()) {
        engine().Destroy(old);
    }
    monster = nullptr;
    monsterScript = nullptr;
    haveMonster = false;
    if (!level.haveMonster) {
        return;
    }
    const auto& params = level.monsterParams;
    // A level that reached the board unchecked still gets a monster it can play: its block on
    // the board, at least one move between attacks and no health below nothing.
    const int last = std::max(boardDim - 2, 0);
    const int row = std::clamp(params[1], 0, last);
    const int column = std::clamp(params[2], 0, last);
    const int health = std::max(params[3], 0);
    const int moves = std::max(params[4], 1);
    if (row != params[1] || column != params[2] || health != params[3] || moves != params[4]) {
        engine::Log::Warning(
            "BoardController: the level's monster was corrected to a block on the board, "
            "health of 0 or more and at least one move between attacks");
    }

    engine::GameObject* object =
        monsterTemplate.empty() ? nullptr : engine().Instantiate(monsterTemplate, &transform());
    if (object == nullptr) {
        // Without its picture the monster still plays by the rules.
        object = engine().CreateObject("Monster", &transform());
    }
    Monster* script = object->GetComponent<Monster>();
    if (script == nullptr) {
        script = object->AddComponent<Monster>();
    }
    const engine::Vector3 corner = CellPosition(row, column);
    object->transform().SetLocalPosition({corner.x + 0.5f, corner.y - 0.5f, kMonsterDepth});
    object->transform().SetLocalScale(1.0f);
    haveMonster = true;
    monster = object;
    monsterScript = script;
    script->Prepare(static_cast<MONSTER_TYPE>(params[0]), health, moves, params[5]);
}

void BoardController::MarkCoinsCatchers() {
    // A tile with only holes below it in its column, unless it makes chips.
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || tile->chipCreator) {
                continue;
            }
            bool tileBelow = false;
            for (int below = r + 1; below < boardDim && !tileBelow; ++below) {
                tileBelow = grid(below, c) != nullptr;
            }
            tile->coinsCatcher = !tileBelow;
        }
    }
}

void BoardController::ClearMonsterCells(int deathType) {
    if (deathType != kEmptyTiles && deathType != kLeaveHole) {
        return;
    }
    for (Tile* tile : grid) {
        if (tile != nullptr && tile->monsterTile) {
            tile->DestroyChipImmediately();
            tile->DestroyAllImpedimentsImmediately();
        }
    }
    if (deathType != kLeaveHole) {
        return;
    }
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || !tile->monsterTile) {
                continue;
            }
            tile->DestroyMonsterTile();
            tile->DestroyTile();
            grid(r, c) = nullptr;
            // The board forgets the cell: no selection, swap or booster may point at it.
            for (Tile** held :
                 {&overTile, &swapingTile1, &swapingTile2, &handPowerupTile, &pointerOverTile_}) {
                if (*held == tile) {
                    *held = nullptr;
                }
            }
        }
    }
    DestroyFrame();
    CreateFrame();
    // A tile over a new hole is now the lowest of its column: a coin reaching it is collected
    // there, or it would wait above the hole for the rest of the level.
    MarkCoinsCatchers();
}
