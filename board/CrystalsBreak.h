#pragma once

#include "board/DebrisEffect.h"

// Debris of a stone: the pieces fly off their own side, spinning only when the template asks.
class CrystalsBreak : public DebrisEffect {
public:
    bool addTorque = false;

protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
