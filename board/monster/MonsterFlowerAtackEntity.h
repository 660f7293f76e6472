#pragma once

#include <vector>

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

// A seed the flower monster blows at a cell: a flower bursts into bloom where it lands, the
// cell's chip withers away under it, and a bush grows in its place.
class MonsterFlowerAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{5, 0.025f, 2.0f, 0.25f, false};
    // From the landing: the chip goes, then the bush comes; the cell is empty in between.
    static constexpr int kRobMs = 316;
    static constexpr int kBushMs = 750;

    MonsterFlowerAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    // The first plays in flight.
    std::vector<engine::Ref<engine::ParticleSystem>> flyParticles;
    // The bloom, on a child object switched on at landing.
    engine::Ref<engine::Animation> flower;
    bool tileFlowered = false;
    bool tileRobed = false;

protected:
    void TakeOff() override;
    void Land() override;
    bool AfterLanding() override;
};
