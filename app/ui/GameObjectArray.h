#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

// A list of objects as one element of a list, so that a scene object can hold a list of
// object lists (the mission indicator's reward rows, three per tooltip).
struct GameObjectArray {
    std::vector<engine::Ref<engine::GameObject>> array;
};
