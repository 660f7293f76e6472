#pragma once

#include <vector>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterTornadoAtackEntity.h"
#include "engine/core/Tracked.h"

// The tornado's attack: five spirals whirl from the monster over the board, and 1.3 s after
// it struck the board reshuffles its chips. The attack has ended then, while the spirals
// still turn; they are cleared away once all of them have faded.
class MonsterTornadoAtack final : public IMonsterAtack {
public:
    static constexpr int kSpirals = 5;
    static constexpr int kDelayMs = 200;
    static constexpr double kShuffleAfterSeconds = 1.3;

    bool Finished() const override { return !atackInProgress; }
    void Atack(engine::Vector3 startPosition) override;

    std::vector<engine::Ref<MonsterTornadoAtackEntity>> entities;
    bool atackInProgress = false;
    // Game time at which it struck.
    double atackTime = 0.0;

protected:
    void LateUpdate() override;
};
