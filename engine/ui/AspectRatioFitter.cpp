/*
 * Computes a rectangle of a given width-to-height ratio from one controlling side, then positions
 * it so that the pivot's point holds still. The single-axis modes start from the placed rectangle;
 * the parent modes ignore it and use the parent's rectangle.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

namespace engine::ui {

// Fit divides by this value, so a rejected ratio leaves the previous positive one in force.
void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (ratio > 0.0f && std::isfinite(ratio)) {
        aspectRatio_ = ratio;
    }
}

Rect AspectRatioFitter::Fit(const Rect& placed, const Rect& parent, Vector2 pivot) const {
    // The pivot's point stays where it is while the size changes.
    auto about = [pivot](Vector2 at, float width, float height) {
        return Rect{at.x - pivot.x * width, at.y - pivot.y * height, width, height};
    };
    const Vector2 placedPivot{placed.x + pivot.x * placed.width,
                              placed.y + pivot.y * placed.height};
    switch (mode_) {
        case Mode::None:
            return placed;
        case Mode::WidthControlsHeight:
            return about(placedPivot, placed.width, placed.width / aspectRatio_);
        case Mode::HeightControlsWidth:
            return about(placedPivot, placed.height * aspectRatio_, placed.height);
        case Mode::FitInParent:
        case Mode::EnvelopeParent: {
            const Vector2 parentPivot{parent.x + pivot.x * parent.width,
                                      parent.y + pivot.y * parent.height};
            // With ratio 2 and a 300 by 100 parent, 300 exceeds 200, so fitting gives 200 by 100
            // and enveloping gives 300 by 150.
            const bool wider = parent.width > parent.height * aspectRatio_;
            // A parent wider than the ratio: fitting follows its height, enveloping its width.
            const bool byHeight = (mode_ == Mode::FitInParent) == wider;
            return byHeight ? about(parentPivot, parent.height * aspectRatio_, parent.height)
                            : about(parentPivot, parent.width, parent.width / aspectRatio_);
        }
    }
    return placed;
}

}  // namespace engine::ui
