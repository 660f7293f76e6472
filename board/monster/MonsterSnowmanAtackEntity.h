#pragma once

#include <array>

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class ParticleSystem;
}

// A snowball the snowman throws at a cell: it flies in a cloud of snow and, a moment after it
// lands, boxes the cell's chip in one more level of ice. It is done once its snow has settled.
class MonsterSnowmanAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{4, 0.025f, 2.0f, 0.25f, false};
    // From the landing until the cell gets its ice box level.
    static constexpr int kEffectWaitMs = 50;

    MonsterSnowmanAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    std::array<engine::Ref<engine::ParticleSystem>, 2> flyParticles;
    bool tileFrozed = false;

protected:
    void TakeOff() override;
    void Land() override;
    bool AfterLanding() override;
};
