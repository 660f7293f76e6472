#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/ui/PressRule.h"

namespace engine {
class Animation;
class GameObject;
class PointerArea;
class TextLabel;
}  // namespace engine

// The moves left, on the level's top panel: it pulses while only a few are left, and a
// press on it opens the window that sells more moves. One per screen layout; the level
// controller sets both.
class MovesPanel : public engine::Behaviour {
public:
    static inline constexpr const char* kPulseClip = "MovesPulse";

    // Shows the count, and runs the pulse from 3 moves down to 1.
    void Set(int count);

    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::GameObject> getMoreMovesWindow;
    // The panel's animation; its default clip is the pulse.
    engine::Ref<engine::Animation> animation;
    // Where the panel takes the pointer; its own object's when not set.
    engine::Ref<engine::PointerArea> pointerArea;
    // The pulse runs.
    bool flag = false;
    // `hold`, `over` and `locked` of the level's press rule.
    engine::ui::PressRule press;

protected:
    void Created() override;
    void Update() override;

private:
    bool HoldingAllowed(bool overNow) const;
};
