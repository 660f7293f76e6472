#pragma once

#include "board/monster/MonsterPoacherAtackEntity.h"
#include "board/monster/MonsterProjectileAtack.h"

// The poacher's attack: cages thrown at five chips, each chaining its cell once more. Each
// cage shows the chain its cell will wear.
class MonsterPoacherAtack final : public MonsterProjectileAtack<MonsterPoacherAtackEntity> {
public:
    static constexpr int kTargets = 5;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
    // The target's record carries the cell's chain level.
    void PrepareEntity(MonsterPoacherAtackEntity& entity, const TilePosition& target,
                       engine::Vector3 startPosition, int delayMs) override;
};
