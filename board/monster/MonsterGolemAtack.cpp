/*
 * Hands the shared projectile attack its cells to stone and the template for each rock.
 */
#include "board/monster/MonsterGolemAtack.h"

std::vector<TilePosition> MonsterGolemAtack::Targets(BoardController& board) {
    return board.GetTilesToStone(kTargets);
}

const std::string& MonsterGolemAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterGolemAtackEntity;
}
