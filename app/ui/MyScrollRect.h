#pragma once

#include "engine/ui/ScrollView.h"

// The map's scroll view. Its one addition, SetVerticalNormalizedPositionDirty (scroll to a
// place and lay the content out there at once, so the level pins can be read where they now
// are), is the interface layer's own operation.
class MyScrollRect : public engine::ui::ScrollView {};
