/*
 * Removes the robbed chips from the board at once and sends picture copies of them to the monster,
 * destroying the copies together when the last has arrived.
 */
#include "board/monster/MonsterRobberAtack.h"

#include "board/BoardController.h"
#include "board/monster/MonsterAtackEntities.h"
#include "board/monster/MonsterChipCode.h"
#include "board/monster/MonsterChipPicture.h"
#include "engine/core/GameObject.h"

void MonsterRobberAtack::Atack(engine::Vector3 startPosition) {
    atackInProgress = true;
    BoardController* board = BoardController::instance();
    if (board == nullptr) {
        return;
    }
    const std::vector<TilePosition> targets = board->GetTilesToRob(kTargets);
    for (size_t k = 0; k < targets.size(); ++k) {
        const TilePosition& target = targets[k];
        // The chip leaves the board now; what flies is its picture.
        board->RobTile(target.r, target.c);
        engine::GameObject* copy = MonsterChipPicture::Make(
            *board, MonsterChipCode::Decode(target.param), &board->transform());
        // The chip is already off the board here; without a picture it just has no flight.
        if (copy == nullptr) {
            continue;
        }
        auto* entity = copy->AddComponent<MonsterRobberAtackEntity>();
        // The delay follows the target's index, 300 ms for the third, so a skipped copy leaves a
        // gap in the row.
        entity->Prepare(target.position, startPosition, static_cast<int>(k) * kDelayMs);
        entities.push_back(entity);
    }
}

void MonsterRobberAtack::LateUpdate() {
    if (atackInProgress && MonsterAtackEntities::AllFinished(entities)) {
        MonsterAtackEntities::DestroyAll(entities);
        atackInProgress = false;
    }
}
