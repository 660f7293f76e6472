/*
 * Builds the objective slot's clips, each on its first call, and hands the same shared clip to
 * every later caller.
 */
#include "level/objectives/ObjectiveClips.h"

#include "level/ScaleClip.h"

namespace ObjectiveClips {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> Bump() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip("objectiveBump", 0.25f, {{0.0f, 1.0f}, {0.1f, 1.25f}, {0.25f, 1.0f}});
    return clip;
}

// Keys only the alpha, so the position and scale that Objective::Prepare gives the cover are not
// touched by this clip.
std::shared_ptr<const AnimationClip> Glow() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("objectiveGlow", 0.3f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> Tick() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip("objectiveTick", 0.3f, {{0.0f, 0.0f}, {0.2f, 1.2f}, {0.3f, 1.0f}});
    return clip;
}

// Ends at scale 0, where GreenTilesCounterBgBack begins. Objective::Set plays both by name, so the
// strings must match there.
std::shared_ptr<const AnimationClip> GreenTilesCounterBg() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip("gtcCounterBg", 0.25f, {{0.0f, 1.0f}, {0.25f, 0.0f}});
    return clip;
}

std::shared_ptr<const AnimationClip> GreenTilesCounterBgBack() {
    static const std::shared_ptr<const AnimationClip> clip =
        ScaleClip("gtcCounterBgBack", 0.25f, {{0.0f, 0.0f}, {0.25f, 1.0f}});
    return clip;
}

}  // namespace ObjectiveClips
