#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

// A clip that pops a widget up, swells it or shrinks it away: the same keys on both scale
// axes, so the widget keeps its shape. Most of the level's clips are one, some with a fade or
// an event added after.
std::shared_ptr<engine::AnimationClip> ScaleClip(std::string name, float seconds,
                                                 const std::vector<engine::Keyframe>& keys,
                                                 bool looping = false);
