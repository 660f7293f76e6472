#pragma once

#include "board/DebrisEffect.h"

// Shards of an ice box: they fly off their own side without spinning.
class IceBreak : public DebrisEffect {
protected:
    Push PushFor(bool onLeft, engine::Random& random) override;
};
