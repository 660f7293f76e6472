#pragma once

#include <vector>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterGnomeAtackEntity.h"
#include "engine/core/Tracked.h"

class BoardController;

// The gnome monster's attack: for every fruit that has a chip above it in its column, two
// gnomes swap the two, the one with the fruit first and the one with the chip 200 ms behind.
// Pairs set out 1.5 s apart; from the level's second gnome attack on the gnomes are quicker
// and the pairs closer.
class MonsterGnomeAtack final : public IMonsterAtack {
public:
    static constexpr int kPairDelayMs = 1500;
    static constexpr int kSecondGnomeDelayMs = 200;
    // The later attacks' pace against the first's: the ratio of the two gnome speeds.
    static constexpr float kQuickerDelays = 0.7407407f;

    bool Finished() const override { return !atackInProgress; }
    void Atack(engine::Vector3 startPosition) override;

    std::vector<engine::Ref<MonsterGnomeAtackEntity>> entities;
    bool atackInProgress = false;
    // Gnome attacks of this level that sent at least one pair.
    int atacksCount = 0;

protected:
    void LateUpdate() override;

private:
    void Send(BoardController& board, engine::Vector3 from, const TilePosition& start,
              const TilePosition& end, int delayMs, float direction);
};
