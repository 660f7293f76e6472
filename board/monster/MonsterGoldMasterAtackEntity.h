#pragma once

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class SpriteRenderer;
}

// A lump of gold the gold master tosses at a cell: it grows and spins on its way, gilds the
// cell with one more gold level as it lands, and fades out there.
class MonsterGoldMasterAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{4, 0.015f, 3.0f, -0.25f, true};
    // Fade-out on the cell, 0.26 s.
    static constexpr float kFadeStep = 0.065f;

    MonsterGoldMasterAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    engine::Ref<engine::SpriteRenderer> goldSprite;
    bool tileGilted = false;

protected:
    void Land() override;
    bool AfterLanding() override;
};
