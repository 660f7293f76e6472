#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/ui/PressRule.h"

namespace engine {
class Animation;
class GameObject;
class PointerArea;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// One of the five powerup slots under the board (hammer, shuffler, infuse, clonner, rainbow).
// It stays locked until its powerup has been introduced, shows how many are left (a plus sign
// when none), is picked for use on the board by a press, opens the purchase window when
// empty, and can wobble to remind an idle player. The board uses the picked powerup on the
// next release over a cell.
class PowerupButton : public engine::Behaviour {
public:
    static inline constexpr const char* kReminderClip = "PowerupReminder";

    // Shows the count, or the plus sign at 0.
    void Set(int count);
    // Unlocks a locked button whose level has been passed meanwhile (a merged profile), then
    // shows the count.
    void Refresh(int count);
    // Unlocks the button whatever the profile has passed (a check scene that plays every
    // powerup on one level), then shows the count.
    void Open(int count);
    // Picks the powerup, or opens its purchase window when none are left.
    void Select();
    void Deselect();
    // Enabled and picked.
    bool IsSelected() const;
    void DeselectIfSelected();
    void StartReminderAnimation();
    // Back to the first pose, only while the reminder plays.
    void StopReminderAnimation();
    bool IsEnabled() const { return enabled; }

    // The level on which this powerup is introduced.
    int UnlockLevel() const;

    // 1..5, set on the scene object.
    int id = 1;
    engine::Ref<engine::TextLabel> counterText;
    engine::Ref<engine::SpriteRenderer> counterBg;
    engine::Ref<engine::SpriteRenderer> counterPlus;
    // Shown while picked.
    engine::Ref<engine::GameObject> marker;
    // Scaled up while picked.
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> buyPowerupsWindow;
    engine::Ref<engine::Animation> reminderAnimation;
    // Where the button takes the pointer; its own object's when not set.
    engine::Ref<engine::PointerArea> pointerArea;

    // False while locked: a locked button does nothing and ignores the pointer. (Named as the
    // game names it; the behaviour's own switch is still SetEnabled / isActiveAndEnabled.)
    bool enabled = true;
    // `hold`, `over` and `locked` of the level's press rule.
    engine::ui::PressRule press;
    bool selected = false;
    float per = 0.0f;
    float dPer = 0.0f;
    int count = 0;

protected:
    void Created() override;
    // After every Update of the frame: a release over a board cell is first the board's cue
    // to use the picked powerup, and only then this button's cue to let it go.
    void LateUpdate() override;

private:
    bool UnlockLevelPassed() const;
    void Released(bool pressed, bool tipShown);
    void ShowSelection();
};
