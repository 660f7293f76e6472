#pragma once

#include "board/monster/MonsterFlowerAtackEntity.h"
#include "board/monster/MonsterProjectileAtack.h"

// The flower monster's attack: seeds blown at nine chips, each of which turns into a bush.
class MonsterFlowerAtack final : public MonsterProjectileAtack<MonsterFlowerAtackEntity> {
public:
    static constexpr int kTargets = 9;

protected:
    std::vector<TilePosition> Targets(BoardController& board) override;
    const std::string& EntityTemplate(const BoardController& board) const override;
};
