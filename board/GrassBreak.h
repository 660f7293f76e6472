#pragma once

#include "board/DebrisEffect.h"

// Leaves of cleared ivy: they fly off their own side without spinning.
class GrassBreak : public DebrisEffect {
protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
