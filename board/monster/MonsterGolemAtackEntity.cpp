/*
 * Runs the dust with the flight and stones the target cell shortly after landing.
 */
#include "board/monster/MonsterGolemAtackEntity.h"

#include "board/BoardController.h"
#include "board/monster/MonsterAtackParticles.h"
#include "common/Library.h"

void MonsterGolemAtackEntity::TakeOff() {
    MonsterAtackParticles::Play(flyParticles);
}

void MonsterGolemAtackEntity::Land() {
    MonsterAtackParticles::Stop(flyParticles);
}

bool MonsterGolemAtackEntity::AfterLanding() {
    // A wait of 50 ms is about three sixtieths of a second.
    per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(kEffectWaitMs, 60.0f));
    if (per[2] < 1.0f) {
        return false;
    }
    if (!tileStoned) {
        tileStoned = true;
        if (BoardController* board = BoardController::instance()) {
            board->StoneTile(targetTile.r, targetTile.c);
        }
    }
    // Finishing lets the attack destroy this entity, so it waits for the last dust particle.
    return !MonsterAtackParticles::AnyAlive(flyParticles);
}
