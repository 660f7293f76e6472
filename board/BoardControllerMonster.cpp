// The board's side of its monster: placing it over its block at the layout, waiting while it
// strikes, and what its death does to the cells it stood on.
#include "board/BoardController.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "level/LevelDefinition.h"

bool BoardController::MonsterAtackInProgress() const {
    const Monster* script = monsterScript.get();
    return haveMonster && script != nullptr && script->AtackInProgress();
}

void BoardController::PlaceMonster(const LevelDefinition&) {}

void BoardController::MarkCoinsCatchers() {}

void BoardController::ClearMonsterCells(int) {}
