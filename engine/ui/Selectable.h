#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// What buttons and toggles share: whether they can be used, and how they look while pressed
// or not usable, by a tint of their graphic or a scale about their pivot. A widget that is not
// interactable (its own flag, or a CanvasGroup above it) does not react to the pointer at all:
// no pressed look, no click. It still catches the pointer, so a press on it never reaches
// the world.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, Scale };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow use.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    // ColorTint: what the graphic is multiplied by, normally, pressed and not interactable.
    void SetColors(Color normal, Color pressed, Color disabled);
    // Scale: the scale about the pivot while pressed.
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    // The graphic tinted; the one on its own object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

    // The pointer went down on it and has not come up, and is on it now.
    bool isPressed() const { return pointerDown_ && pointerInside_; }

    // A widget inside a window plays the interface click sound when used, unless silenced
    // (a button that plays a sound of its own).
    bool silent() const { return silent_; }
    void SetSilent(bool silent) { silent_ = silent; }

    void OnPointerEnter(const PointerEventData& pointer) override;
    void OnPointerExit(const PointerEventData& pointer) override;
    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerUp(const PointerEventData& pointer) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The interface click, when this widget is inside a window and not silent.
    void PlayClickSound() const;

private:
    enum class Look { Normal, Pressed, Disabled };
    void ShowLook();
    // Its neighbours on the object, looked up again only when the object's components change.
    void FindNeighbours() const;

    mutable uint64_t neighboursVersion_ = 0;
    mutable RectTransform* rect_ = nullptr;
    mutable Graphic* ownGraphic_ = nullptr;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Color normalColor_ = Color::White();
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale_ = 0.92f;
    Ref<Graphic> targetGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool silent_ = false;
};

}  // namespace engine::ui
