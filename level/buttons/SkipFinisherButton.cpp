/*
 * Hide raises a flag and starts the slide once; Update then waits for that clip to end before
 * deactivating the object, or does so straight away without an animation.
 */
#include "level/buttons/SkipFinisherButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

void SkipFinisherButton::Hide() {
    if (isHideing) {
        return;
    }
    isHideing = true;
    if (engine::Animation* slide = animation.get()) {
        slide->Play(kHideClip);
    }
}

void SkipFinisherButton::Update() {
    if (!isHideing) {
        return;
    }
    if (!animation || !animation->IsPlaying(kHideClip)) {
        gameObject().SetActive(false);
    }
}
