#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

// Something a widget draws over its rectangle (an image, a text): its colour, whether it
// is drawn at all, and whether it catches the pointer. A widget has one.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    // A disabled graphic is neither drawn nor hit.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Catches the pointer over its rectangle (and so keeps it from the widgets and the world
    // behind).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // What a button or toggle multiplies in to show its state (pressed, not interactable).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The colour as drawn: colour, state tint and the canvas groups' alpha.
    Color drawnColor() const;
    // The widget's placement, or null on an object without one.
    RectTransform* rectTransform() const;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool enabled_ = true;
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
