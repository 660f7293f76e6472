/*
 * Atack launches the spirals and starts a clock that LateUpdate checks: one deadline triggers the
 * board's effect and ends the attack, while clearing the spirals waits on their own progress.
 */
#include "board/monster/MonsterTornadoAtack.h"

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/monster/MonsterAtackEntities.h"
#include "engine/core/Engine.h"

void MonsterTornadoAtack::Atack(engine::Vector3 startPosition) {
    atackInProgress = true;
    atackTime = engine().time().time();
    if (BoardController* board = BoardController::instance()) {
        for (int k = 0; k < kSpirals; ++k) {
            auto* spiral = MonsterAtackEntities::Make<MonsterTornadoAtackEntity>(
                *board, board->monsterTornadoAtackEntity);
            if (spiral != nullptr) {
                spiral->Prepare(startPosition, k * kDelayMs);
                entities.push_back(spiral);
            }
        }
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->tornado, true);
    }
}

void MonsterTornadoAtack::LateUpdate() {
    if (atackInProgress && engine().time().time() > atackTime + kShuffleAfterSeconds) {
        atackInProgress = false;
        if (BoardController* board = BoardController::instance()) {
            board->TornadoEffect();
        }
    }
    // Checked apart from atackInProgress because the spirals outlive the attack: the last waits 4
    // * 200 ms and lives 2.5 s, so it finishes about 3.3 s after the strike.
    if (!entities.empty() && MonsterAtackEntities::AllFinished(entities)) {
        MonsterAtackEntities::DestroyAll(entities);
    }
}
