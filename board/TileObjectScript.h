#pragma once

#include "engine/core/Component.h"

// The view of a tile, on its background picture. `over` says whether the pointer is on the
// tile; the board sets it from the pointer at the start of every frame, for one tile at most.
class TileObjectScript : public engine::Component {
public:
    bool over = false;
};
