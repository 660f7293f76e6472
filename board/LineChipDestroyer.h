#pragma once

#include "board/ChipDestroyer.h"
#include "common/Enums.h"

// One of a liner's two projectiles: it flies off in its direction and hits every cell as it
// leaves it, its own cell first, until it has flown a quarter of its way.
class LineChipDestroyer : public ChipDestroyer {
public:
    static constexpr float maxDist = 50.0f;

    // `id` is the liner's colour, for its particles.
    LineChipDestroyer(BoardController& board, float x, float y, int r, int c, DIRECTION direction,
                      int id, bool greener);

    void Update() override;

    DIRECTION direction = DIRECTION::UP;
    float speed = 0.0f;
    Tile* overTile = nullptr;
};
