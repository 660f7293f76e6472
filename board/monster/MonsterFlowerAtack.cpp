/*
 * Picks the flower's targets and entity template for the shared projectile attack, asking the
 * board for both.
 */
#include "board/monster/MonsterFlowerAtack.h"

std::vector<TilePosition> MonsterFlowerAtack::Targets(BoardController& board) {
    return board.GetTilesToFlower(kTargets);
}

const std::string& MonsterFlowerAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterFlowerAtackEntity;
}
