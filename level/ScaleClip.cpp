/*
 * Puts one key list on separate ScaleX and ScaleY tracks of a new clip, returned non-const so that
 * a caller can still add tracks of its own.
 */
#include "level/ScaleClip.h"

std::shared_ptr<engine::AnimationClip> ScaleClip(std::string name, float seconds,
                                                 const std::vector<engine::Keyframe>& keys,
                                                 bool looping) {
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), seconds, looping);
    for (const engine::AnimatedProperty axis :
         {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
        clip->AddTrack(axis, keys);
    }
    return clip;
}
