#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
}

// Starts a clip part-way through, so that copies of one animation (the map's waving flags,
// say) do not all move in step.
class StartAnimationFrom : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> animation;
    std::string animationName;
    float time = 0.0f;  // normalised: 0 the clip's start, 1 its end

protected:
    void Start() override;
};
