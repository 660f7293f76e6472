/*
 * Hands the shared projectile attack its cells to chain and passes each cell's chain level on to
 * its cage.
 */
#include "board/monster/MonsterPoacherAtack.h"

std::vector<TilePosition> MonsterPoacherAtack::Targets(BoardController& board) {
    return board.GetTilesToCage(kTargets);
}

const std::string& MonsterPoacherAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterPoacherAtackEntity;
}

// The inherited version would skip the choice of the cage picture.
void MonsterPoacherAtack::PrepareEntity(MonsterPoacherAtackEntity& entity,
                                        const TilePosition& target, engine::Vector3 startPosition,
                                        int delayMs) {
    entity.Prepare(target, startPosition, target.position, delayMs, target.param);
}
