#pragma once

#include "board/monster/MonsterGolemAtackEntity.h"
#include "board/monster/MonsterProjectileAtack.h"

// The golem's attack: rocks thrown at five chips, each covering its cell with one more level
// of stone.
class MonsterGolemAtack final : public MonsterProjectileAtack<MonsterGolemAtackEntity> {
public:
    static constexpr int kTargets = 5;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
};
