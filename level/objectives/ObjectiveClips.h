#pragma once

#include <memory>

#include "engine/render/AnimationClip.h"

// The clips of an objective slot, for whoever builds its objects.
namespace ObjectiveClips {

// "objectiveBump": the icons swell as a token lands and settle; 0.25 s.
std::shared_ptr<const engine::AnimationClip> Bump();
// "objectiveGlow": the glow over the icon flares up and fades; 0.3 s.
std::shared_ptr<const engine::AnimationClip> Glow();
// "objectiveTick": the tick pops in; 0.3 s.
std::shared_ptr<const engine::AnimationClip> Tick();
// "gtcCounterBg": the green-tile fraction's background shrinks away as the objective is met;
// "gtcCounterBgBack": it comes back when the count opens again. 0.25 s each.
std::shared_ptr<const engine::AnimationClip> GreenTilesCounterBg();
std::shared_ptr<const engine::AnimationClip> GreenTilesCounterBgBack();

}  // namespace ObjectiveClips
