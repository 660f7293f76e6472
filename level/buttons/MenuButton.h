#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/ui/PressRule.h"

namespace engine {
class Animation;
class GameObject;
class PointerArea;
}  // namespace engine

// The level's menu button: a press opens the in-level settings window; while the board is
// still busy the press is refused with a shake. It swells while held.
class MenuButton : public engine::Behaviour {
public:
    // The picture, scaled up while the button is held.
    engine::Ref<engine::GameObject> spriteContainer;
    engine::Ref<engine::GameObject> settingsWindow;
    // Played when a press is refused.
    engine::Ref<engine::Animation> animation;
    // Where the button takes the pointer; its own object's when not set.
    engine::Ref<engine::PointerArea> pointerArea;
    // `hold`, `over` and `locked` of the level's press rule.
    engine::ui::PressRule press;
    float per = 0.0f;
    float dPer = 0.0f;

protected:
    void Created() override;
    void Update() override;

private:
    void Released();
};
