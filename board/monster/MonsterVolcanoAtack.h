#pragma once

#include "board/monster/MonsterProjectileAtack.h"
#include "board/monster/MonsterVolcanoAtackEntity.h"

// The volcano's attack: lava at five cells, level-1 bushes first, then gems. The chips burn
// together: once the last drop has landed and is ready, every target's chip vanishes in the
// same frame.
class MonsterVolcanoAtack final : public MonsterProjectileAtack<MonsterVolcanoAtackEntity> {
public:
    static constexpr int kTargets = 5;

    // The targets of this attack have been burnt.
    bool chipsBurned = false;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
    void LateUpdate() override;

private:
    void BurnChips();
};
