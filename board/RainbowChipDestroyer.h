#pragma once

#include "board/ChipDestroyer.h"

// One bolt of a rainbow: after its delay it wobbles from the rainbow to its target in
// 350 ms, hits it once and holds the board until 750 ms after its delay.
class RainbowChipDestroyer : public ChipDestroyer {
public:
    RainbowChipDestroyer(BoardController& board, float x, float y, float x2, float y2, int delay,
                         bool greener);

    void Update() override;

    int delay = 0;
    int factor = 0;
    float direction = 1.0f;

protected:
    // Moves the picture along its path; true on the step that reaches the target.
    bool Fly();
    // What the bolt does on arrival.
    virtual void Arrive();
};
