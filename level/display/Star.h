#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// One of the three stars on the points bar: hidden until its points are reached, then shown
// with an animation whose event sets its particles off. A star once won stays won.
class Star : public engine::Behaviour {
public:
    static inline constexpr const char* kAppearClip = "starAppear";

    // Won and shown, without the animation (a level that starts with the points).
    void EnableImmediately();
    // Won and shown with its animation and sound.
    void PlayAnimation();
    // Switches the particles on; the star's animation calls it through an event.
    void StartParticles();

    engine::Ref<engine::GameObject> particles;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::SpriteRenderer> sprite;
    // The particles run.
    bool flag = false;
    bool fired = false;

protected:
    // Hides the picture of a star not yet won.
    void Created() override;
    void Update() override;
};
