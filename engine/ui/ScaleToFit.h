#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Shrinks a widget drawn for one size of screen so that it fits on a smaller one: each frame
// its Transform's scale becomes the largest (at most 1) at which its rectangle, as wide and as
// high as its size at scale 1, fits inside its parent's rectangle less `margin` on each side.
// A tall window laid out for a phone held upright keeps its proportions, smaller, when the
// screen is turned on its side. Works from the last layout, so a change shows a frame later.
class ScaleToFit : public Behaviour {
public:
    // Reference pixels kept clear at the parent's left and right (x) and bottom and top (y).
    Vector2 margin() const { return margin_; }
    void SetMargin(Vector2 margin) { margin_ = margin; }

    // The scale for a widget of `size` in a parent of `room`, both in reference pixels.
    static float ScaleFor(Vector2 size, Vector2 room, Vector2 margin);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();

    Vector2 margin_;
};

}  // namespace engine::ui
