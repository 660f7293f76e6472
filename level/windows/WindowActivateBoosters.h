#pragma once

#include <vector>

#include "engine/ui/Window.h"

// Shows the boosters paid at the start of a level (0 extra moves, 1 liners, 2 bombs) and
// charges them onto the board with flying sparks, then switches itself off. The level
// controller fills `boosters` and switches it on.
//
// The sparks come with the level's windows; until then the window delivers nothing and goes at
// once, so a level with paid boosters plays on.
class WindowActivateBoosters : public engine::ui::Window {
public:
    std::vector<int> boosters;

protected:
    void Update() override;
};
