#pragma once

#include "board/monster/MonsterProjectileAtack.h"
#include "board/monster/MonsterSnowmanAtackEntity.h"

// The snowman's attack: snowballs at five chips, each boxing its cell in one more level of ice.
class MonsterSnowmanAtack final : public MonsterProjectileAtack<MonsterSnowmanAtackEntity> {
public:
    static constexpr int kTargets = 5;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
};
