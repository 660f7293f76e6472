/*
 * Sets the clip's position once, at Start, if there is an animation.
 */
#include "app/ui/StartAnimationFrom.h"

#include "engine/render/Animation.h"

void StartAnimationFrom::Start() {
    if (engine::Animation* clips = animation.get()) {
        clips->SetNormalizedTime(animationName, time);
    }
}
