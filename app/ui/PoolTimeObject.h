#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

// One object of a spawner's pool and when it was last put out, on the real clock.
struct PoolTimeObject {
    engine::Ref<engine::GameObject> object;
    float startTime = 0.0f;  // seconds since start
};
