#pragma once

#include <array>

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class ParticleSystem;
}

// A rock the golem throws at a cell: it flies in a trail of dust and, a moment after it lands,
// covers the cell's chip with one more level of stone. It is done once its dust has settled.
class MonsterGolemAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{4, 0.025f, 2.0f, 0.25f, false};
    // From the landing until the cell gets its stone level.
    static constexpr int kEffectWaitMs = 50;

    MonsterGolemAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    std::array<engine::Ref<engine::ParticleSystem>, 2> flyParticles;
    bool tileStoned = false;

protected:
    void TakeOff() override;
    void Land() override;
    bool AfterLanding() override;
};
