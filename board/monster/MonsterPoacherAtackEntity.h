#pragma once

#include <array>

#include "board/monster/MonsterProjectileAtackEntity.h"

namespace engine {
class SpriteRenderer;
}

// A cage the poacher throws at a cell: it shows the cage the cell will wear (one chain more
// than it has, three at most), grows and spins on its way, chains the cell as it lands and
// fades out there.
class MonsterPoacherAtackEntity final : public MonsterProjectileAtackEntity {
public:
    static constexpr Flight kFlight{4, 0.015f, 3.0f, -0.25f, true};
    static constexpr float kFadeStep = 0.065f;

    MonsterPoacherAtackEntity() : MonsterProjectileAtackEntity(kFlight) {}

    // `actChainLevel` is the cell's chain level before the cage lands.
    void Prepare(const TilePosition& target, engine::Vector3 start, engine::Vector3 end,
                 int delayMs, int actChainLevel);

    // The cage pictures of one, two and three chains.
    std::array<engine::Ref<engine::SpriteRenderer>, 3> cageLevels;
    // The one shown.
    engine::Ref<engine::SpriteRenderer> cageSprite;
    // The cage has been put on the cell.
    bool tileGilted = false;
    int actChainLevel = 0;

protected:
    void Land() override;
    bool AfterLanding() override;
};
