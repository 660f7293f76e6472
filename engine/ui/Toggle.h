#pragma once

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

// A widget that is on or off, flipped by a click while interactable; its `graphic` (a
// check mark) shows while it is on. In a group, switching it on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // Tells the change listeners when the value changes.
    void SetIsOn(bool on);
    // The same without telling anyone (a window showing a setting as it stands).
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    // Joins the group (leaving any other); null leaves.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& pointer) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
