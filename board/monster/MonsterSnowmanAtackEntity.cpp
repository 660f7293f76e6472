/*
 * Runs the snow with the flight and boxes the target cell in ice shortly after landing.
 */
#include "board/monster/MonsterSnowmanAtackEntity.h"

#include "board/BoardController.h"
#include "board/monster/MonsterAtackParticles.h"
#include "common/Library.h"

void MonsterSnowmanAtackEntity::TakeOff() {
    MonsterAtackParticles::Play(flyParticles);
}

void MonsterSnowmanAtackEntity::Land() {
    MonsterAtackParticles::Stop(flyParticles);
}

bool MonsterSnowmanAtackEntity::AfterLanding() {
    // A wait of 50 ms is about three sixtieths of a second.
    per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(kEffectWaitMs, 60.0f));
    if (per[2] < 1.0f) {
        return false;
    }
    if (!tileFrozed) {
        tileFrozed = true;
        if (BoardController* board = BoardController::instance()) {
            board->FrozeTile(targetTile.r, targetTile.c);
        }
    }
    // Finishing lets the attack destroy this entity, so it waits for the last snow particle.
    return !MonsterAtackParticles::AnyAlive(flyParticles);
}
