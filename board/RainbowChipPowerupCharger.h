#pragma once

#include "board/RainbowChipDestroyer.h"

// A bolt of a rainbow swapped with a special: instead of hitting its target it turns the
// chip there into a special of the partner's kind, which the rainbow fires when it ends.
class RainbowChipPowerupCharger : public RainbowChipDestroyer {
public:
    RainbowChipPowerupCharger(BoardController& board, float x, float y, float x2, float y2,
                              int delay, int id, bool greener);

    int id = 0;
    bool chipChanged = false;

protected:
    void Arrive() override;
};
