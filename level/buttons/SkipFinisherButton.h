#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
}

// The button that skips the bonus phase after a win. Its tap is bound to the level
// controller; once hidden it slides away and switches itself off.
class SkipFinisherButton : public engine::Behaviour {
public:
    static inline constexpr const char* kHideClip = "tutorialTipDownBack";

    // Slides the button away, once.
    void Hide();

    bool isHideing = false;
    engine::Ref<engine::Animation> animation;

protected:
    void Update() override;
};
