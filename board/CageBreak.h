#pragma once

#include "board/DebrisEffect.h"

// Debris of a cage chain of two pieces: each flies off its own side and spins back toward the
// middle.
class CageBreak : public DebrisEffect {
protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
