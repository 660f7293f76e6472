#pragma once

#include "board/monster/IMonsterAtack.h"

// The attack of a monster whose kind has none of its own: it only holds the board for a
// second, so the monster's turn still passes and its counter starts again.
class MonsterAtackEmpty : public IMonsterAtack {
public:
    static constexpr double kSeconds = 1.0;

    bool Finished() const override;
    void Atack(engine::Vector3 startPosition) override;

    // Game time of the last Atack.
    double startTime = 0.0;
};
