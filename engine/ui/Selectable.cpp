/*
 * Keeps the pointer and interactable flags of a widget and turns them into a tint or a press
 * scale. The handlers only update flags and then call ShowLook, which derives the look afresh from
 * the current state, so it can be called at any time and in any order. Calling it every frame also
 * picks up changes that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/Window.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) {
        // Forgets the press, so that allowing use again under a held pointer does not bring back
        // the pressed look.
        pointerDown_ = false;
    }
    ShowLook();
}

void Selectable::FindNeighbours() const {
    const uint64_t version = gameObject().componentsVersion();
    // The cached plain pointers are good only while the version is unchanged; go through this
    // before reading rect_ or ownGraphic_.
    if (version != neighboursVersion_) {
        neighboursVersion_ = version;
        rect_ = GetComponent<RectTransform>();
        ownGraphic_ = GetComponent<Graphic>();
    }
}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    FindNeighbours();
    // Without a RectTransform there are no groups to ask, and its own flag decides.
    return rect_ == nullptr || rect_->groupsInteractable();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    ShowLook();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) {
        return set;
    }
    FindNeighbours();
    return ownGraphic_;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ShowLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ShowLook();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    pointerDown_ = true;
    ShowLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ShowLook();
}

void Selectable::OnEnable() {
    ShowLook();
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ShowLook();
}

// A canvas group above may change its mind at any time: the look follows once a frame.
void Selectable::LateUpdate() {
    ShowLook();
}

void Selectable::PlayClickSound() const {
    if (silent_) {
        return;
    }
    // The search starts at the widget's own object and stops at the nearest window, so nested
    // windows give one click.
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Window>() != nullptr) {
            Sounds::PlayButtonClick();
            return;
        }
    }
}

void Selectable::ShowLook() {
    // Disabled wins over pressed, as when a group forbids use during a press.
    const Look look = !IsInteractable() ? Look::Disabled
                      : isPressed()     ? Look::Pressed
                                        : Look::Normal;
    if (transition_ == Transition::ColorTint) {
        if (Graphic* graphic = targetGraphic()) {
            graphic->SetStateTint(look == Look::Pressed    ? pressedColor_
                                  : look == Look::Disabled ? disabledColor_
                                                           : normalColor_);
        }
    } else if (transition_ == Transition::Scale) {
        FindNeighbours();
        if (rect_ != nullptr) {
            rect_->SetPressScale(look == Look::Pressed ? pressedScale_ : 1.0f);
        }
    }
}

}  // namespace engine::ui
