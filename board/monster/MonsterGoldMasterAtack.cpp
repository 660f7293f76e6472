/*
 * Hands the shared projectile attack its cells to gild and the template for each throw.
 */
#include "board/monster/MonsterGoldMasterAtack.h"

std::vector<TilePosition> MonsterGoldMasterAtack::Targets(BoardController& board) {
    return board.GetTilesToGlit(kTargets);
}

const std::string& MonsterGoldMasterAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterGoldMasterAtackEntity;
}
