#pragma once

#include "engine/core/Behaviour.h"

// Sets the frame rate the game is made for when its scene starts.
class TargetFrameRate : public engine::Behaviour {
protected:
    void Created() override;
};
