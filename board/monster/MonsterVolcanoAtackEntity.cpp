#include "board/monster/MonsterVolcanoAtackEntity.h"

#include "board/monster/MonsterAtackParticles.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void MonsterVolcanoAtackEntity::TakeOff() {
    if (engine::ParticleSystem* sparks = flyParticles.get()) {
        sparks->Play();
    }
    if (engine::GameObject* streak = trail.get()) {
        streak->SetActive(true);
    }
}

void MonsterVolcanoAtackEntity::Land() {
    if (engine::ParticleSystem* sparks = flyParticles.get()) {
        sparks->Stop();
    }
    MonsterAtackParticles::Play(burnParticles);
}

bool MonsterVolcanoAtackEntity::AfterLanding() {
    per[2] = Library::UpdatePer(per[2], 1.0f, Library::TimeToPerStep(kBurnWaitMs, 60.0f));
    // The flames burn on until the volcano has burnt the chip; the drop is done once they
    // have died out.
    return per[2] >= 1.0f && !MonsterAtackParticles::AnyAlive({burnParticles.data(), 1});
}

void MonsterVolcanoAtackEntity::StopBurnParticles() {
    MonsterAtackParticles::Stop(burnParticles);
}
