#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Keeps a widget's rectangle at a width-to-height ratio, in place of what its anchors and
// offsets say along the axis (or axes) it controls:
//   WidthControlsHeight  the height follows the width;
//   HeightControlsWidth  the width follows the height;
//   FitInParent          as large as fits inside the parent, about the pivot's point;
//   EnvelopeParent       as small as covers the parent, about the pivot's point.
// The widget's own fields are left as they are; only the laid-out rectangle follows.
class AspectRatioFitter : public Component {
public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // Width over height; non-positive or non-finite ratios are ignored.
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    // The rectangle `placed` (laid out from anchors and offsets, in the parent's space) as
    // the fitter keeps it, for a widget with `pivot` in a parent of rectangle `parent`.
    Rect Fit(const Rect& placed, const Rect& parent, Vector2 pivot) const;

private:
    Mode mode_ = Mode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace engine::ui
