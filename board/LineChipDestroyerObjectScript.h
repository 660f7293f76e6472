#pragma once

#include "board/ChipDestroyerObjectScript.h"
#include "engine/core/Math.h"

// The view of a liner's projectile: its particles and trail take the colour of the chip.
class LineChipDestroyerObjectScript : public ChipDestroyerObjectScript {
public:
    // Colour of a chip colour id 1..7; clear for any other.
    static engine::Color ColorFor(int id);

    void SetParticlesColor(int id) override;
};
