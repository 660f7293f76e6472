/*
 * Keeps a toggle's value, its mark and its group in step. Clicks and both setters go through Set,
 * which does nothing for an unchanged value; otherwise it stores the value, updates the mark, has
 * the group switch the others off and tells the listeners last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) {
        return;
    }
    // Stored before the group and the listeners run, so both already read the new value.
    isOn_ = on;
    ShowGraphic();
    if (on) {
        if (ToggleGroup* g = group_.get()) {
            g->TurnOthersOff(*this, notify);
        }
    }
    if (notify) {
        onValueChanged_.Invoke(on);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic_.get()) {
        mark->SetEnabled(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get(); old != nullptr && old != group) {
        old->Remove(*this);
    }
    group_ = group;
    if (group != nullptr) {
        group->Add(*this);
        if (isOn_) {
            // A toggle that joins while on wins over the one already on, without notifying
            // listeners.
            group->TurnOthersOff(*this, false);
        }
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    PlayClickSound();
    const ToggleGroup* g = group_.get();
    if (isOn_ && g != nullptr && !g->allowSwitchOff()) {
        return;  // the group keeps one on
    }
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) {
        g->Remove(*this);
    }
}

}  // namespace engine::ui
