#include "level/objectives/ObjectiveClips.h"

namespace ObjectiveClips {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;

std::shared_ptr<const AnimationClip> Swell(const char* name, float seconds, float peak) {
    auto clip = std::make_shared<AnimationClip>(name, seconds);
    for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
        clip->AddTrack(axis, {{0.0f, 1.0f}, {seconds * 0.4f, peak}, {seconds, 1.0f}});
    }
    return clip;
}

}  // namespace

std::shared_ptr<const AnimationClip> Bump() {
    static const auto clip = Swell("objectiveBump", 0.25f, 1.25f);
    return clip;
}

std::shared_ptr<const AnimationClip> Glow() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("objectiveGlow", 0.3f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> Tick() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("objectiveTick", 0.3f);
        for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            made->AddTrack(axis, {{0.0f, 0.0f}, {0.2f, 1.2f}, {0.3f, 1.0f}});
        }
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> GreenTilesCounterBg() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("gtcCounterBg", 0.25f);
        for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            made->AddTrack(axis, {{0.0f, 1.0f}, {0.25f, 0.0f}});
        }
        return made;
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> GreenTilesCounterBgBack() {
    static const auto clip = [] {
        auto made = std::make_shared<AnimationClip>("gtcCounterBgBack", 0.25f);
        for (const AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            made->AddTrack(axis, {{0.0f, 0.0f}, {0.25f, 1.0f}});
        }
        return made;
    }();
    return clip;
}

}  // namespace ObjectiveClips
