#pragma once

#include <vector>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterRobberAtackEntity.h"
#include "engine/core/Tracked.h"

// The robber's attack: it snatches five chips off the board at once, chips of the level's
// open objectives first, and copies of them fly into it one after another, 150 ms apart.
class MonsterRobberAtack final : public IMonsterAtack {
public:
    static constexpr int kTargets = 5;
    static constexpr int kDelayMs = 150;

    bool Finished() const override { return !atackInProgress; }
    void Atack(engine::Vector3 startPosition) override;

    // The flying copies, in the order the chips were taken.
    std::vector<engine::Ref<MonsterRobberAtackEntity>> entities;
    bool atackInProgress = false;

protected:
    void LateUpdate() override;
};
