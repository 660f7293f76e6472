#pragma once

#include "board/DebrisEffect.h"

// Debris of a crossed cage chain: its pieces lie all over the cell, so each one draws the side
// it flies to (and spins back from) instead of taking the side it lies on.
class CageBreak3 : public DebrisEffect {
protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
