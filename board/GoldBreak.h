#pragma once

#include "board/DebrisEffect.h"

// Debris of a gold layer. The level-2 template throws its pieces harder with a fixed spin; the
// others throw them softer with a random spin.
class GoldBreak : public DebrisEffect {
public:
    int level = 1;

protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
