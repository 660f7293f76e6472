#pragma once

#include <functional>

#include "board/ChipDestroyer.h"

// The rainbow's own end, without a picture: after its delay it removes the rainbow chip with
// its points and then calls back.
class SilentRainbowChipDestroyer : public ChipDestroyer {
public:
    using Callback = std::function<void()>;

    SilentRainbowChipDestroyer(BoardController& board, float x, float y, int delay, int points,
                               Callback callback);

    void Update() override;

    Callback callback;
    int delay = 0;
    int points = 0;
};
