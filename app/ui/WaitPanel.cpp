/*
 * Moves the panel through its three states, at most one step per update. `Close` only raises a
 * flag, which is read in the held state.
 */
#include "app/ui/WaitPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"

void WaitPanel::OnEnable() {
    // Starting afresh drops any close request left from an earlier showing.
    state = kPlayingIn;
    mustClose = false;
    if (engine::Animation* animation = myAnimation.get()) {
        animation->Play(kInClip);
    }
}

void WaitPanel::Close() {
    mustClose = true;
}

// Without an animation this is false, so the states still advance.
bool WaitPanel::AnimationPlaying() const {
    const engine::Animation* animation = myAnimation.get();
    return animation != nullptr && animation->isPlaying();
}

void WaitPanel::Update() {
    switch (state) {
        case kPlayingIn:
            if (!AnimationPlaying()) {
                state = kHeld;
            }
            break;
        case kHeld:
            if (mustClose) {
                state = kPlayingOut;
                if (engine::Animation* animation = myAnimation.get()) {
                    animation->Play(kOutClip);
                }
            }
            break;
        case kPlayingOut:
            if (!AnimationPlaying()) {
                // `state` stays at `kPlayingOut` until `OnEnable` resets it.
                gameObject().SetActive(false);
            }
            break;
        default:
            break;
    }
}
