/*
 * Runs the seed's flight particles and what follows its landing: the flower blooms, the chip is
 * taken off the cell and the bush is put there. AfterLanding moves on a little with each call; two
 * progress values in per run side by side up to 1, and a flag for each makes its change to the
 * board happen only once.
 */
#include "board/monster/MonsterFlowerAtackEntity.h"

#include "board/BoardController.h"
#include "board/monster/MonsterAtackParticles.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"

void MonsterFlowerAtackEntity::TakeOff() {
    if (!flyParticles.empty()) {
        MonsterAtackParticles::Play({flyParticles.data(), 1});
    }
}

void MonsterFlowerAtackEntity::Land() {
    if (engine::Animation* bloom = flower.get()) {
        bloom->gameObject().SetActive(true);
        bloom->Play();
    }
}

bool MonsterFlowerAtackEntity::AfterLanding() {
    BoardController* board = BoardController::instance();
    per[4] = Library::UpdatePer(per[4], 1.0f, Library::TimeToPerStep(kRobMs, 60.0f));
    if (per[4] >= 1.0f && !tileRobed) {
        tileRobed = true;
        if (board != nullptr) {
            board->RobTile(targetTile.r, targetTile.c);
        }
        MonsterAtackParticles::Stop(flyParticles);
    }
    per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(kBushMs, 60.0f));
    if (per[2] >= 1.0f && !tileFlowered) {
        tileFlowered = true;
        if (board != nullptr) {
            board->FlowerTile(targetTile.r, targetTile.c);
        }
    }
    const engine::Animation* bloom = flower.get();
    // The bloom clip lasts longer than the bush's delay, 1.0 s against 0.75 s, so the entity waits
    // for both; a missing bloom does not hold it up.
    return per[2] >= 1.0f && (bloom == nullptr || !bloom->isPlaying());
}
