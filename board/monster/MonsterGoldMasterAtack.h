#pragma once

#include "board/monster/MonsterGoldMasterAtackEntity.h"
#include "board/monster/MonsterProjectileAtack.h"

// The gold master's attack: gold tossed at five chips, each gilding its cell once more.
class MonsterGoldMasterAtack final : public MonsterProjectileAtack<MonsterGoldMasterAtackEntity> {
public:
    static constexpr int kTargets = 5;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
};
