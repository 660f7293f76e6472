#pragma once

#include <array>

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class ParticleSystem;
}

// A lava drop the volcano spits at a cell: it flies high with its trail and sparks, lands
// in flames, and after a short while is ready to burn the cell's chip. The volcano burns the
// chips of all its drops together, once every drop is ready; a drop is done once its flames
// have died out.
class MonsterVolcanoAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{4, 0.025f, 3.0f, 0.25f, false};
    // From the landing until the drop is ready to burn.
    static constexpr int kBurnWaitMs = 200;

    MonsterVolcanoAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    bool RedyToBurnChip() const { return per[2] >= 1.0f; }
    void StopBurnParticles();

    // Switched on at take-off.
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::ParticleSystem> flyParticles;
    std::array<engine::Ref<engine::ParticleSystem>, 2> burnParticles;

protected:
    void TakeOff() override;
    void Land() override;
    bool AfterLanding() override;
};
