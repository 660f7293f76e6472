/*
 * LateUpdate polls the drops and, once none is still waiting, burns the targets before handing on
 * to the base class's own update.
 */
#include "board/monster/MonsterVolcanoAtack.h"

std::vector<TilePosition> MonsterVolcanoAtack::Targets(BoardController& board) {
    return board.GetTilesToBurnFlower(kTargets);
}

const std::string& MonsterVolcanoAtack::EntityTemplate(const BoardController& board) const {
    return board.monsterVolcanoAtackEntity;
}

void MonsterVolcanoAtack::LateUpdate() {
    if (!atackInProgress) {
        // Rearmed only while idle, so two attacks need at least one idle LateUpdate between them,
        // or the second burns nothing.
        chipsBurned = false;
        return;
    }
    if (!chipsBurned) {
        bool ready = true;
        for (const auto& entity : entities) {
            if (const MonsterVolcanoAtackEntity* drop = entity.get();
                drop != nullptr && !drop->RedyToBurnChip()) {
                ready = false;
                break;
            }
        }
        if (ready) {
            BurnChips();
        }
    }
    MonsterProjectileAtack::LateUpdate();
}

void MonsterVolcanoAtack::BurnChips() {
    chipsBurned = true;
    BoardController* board = BoardController::instance();
    for (const auto& entity : entities) {
        if (MonsterVolcanoAtackEntity* drop = entity.get()) {
            if (board != nullptr) {
                board->BurnChip(drop->targetTile.r, drop->targetTile.c);
            }
            // Done even without a board: a drop counts as finished only once its flames have died
            // out.
            drop->StopBurnParticles();
        }
    }
}
