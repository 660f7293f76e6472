#pragma once

#include "board/ChipDestroyer.h"

// A bomb's blast: it hits the 3 x 3 block around its cell once, 300 ms after it goes off,
// and holds the board until 750 ms.
class BlockChipDestroyer : public ChipDestroyer {
public:
    BlockChipDestroyer(BoardController& board, float x, float y, int r, int c, bool greener);

    void Update() override;
};
