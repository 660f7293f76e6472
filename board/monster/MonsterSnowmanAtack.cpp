/*
 * Hands the shared projectile attack its cells to freeze and the template for each snowball.
 */
#include "board/monster/MonsterSnowmanAtack.h"

std::vector<TilePosition> MonsterSnowmanAtack::Targets(BoardController& board) {
    return board.GetTilesToFroze(kTargets);
}

const std::string& MonsterSnowmanAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterSnowmanAtackEntity;
}
