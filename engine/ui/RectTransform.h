#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Affine2D.h"

namespace engine::ui {

class Canvas;

// Where a widget sits in its parent's rectangle. The anchors are fractions of the parent's
// rectangle (0, 0 its lower left, 1, 1 its upper right); the widget's corners are the anchor
// corners moved by `offsetMin` (lower left) and `offsetMax` (upper right), in the canvas's
// reference pixels. The same placement reads as `anchoredPosition` (the pivot's distance
// from the pivot's point between the anchors) and `sizeDelta` (how much larger the widget is
// than its anchors' span); both views are one state.
//
// The object's Transform keeps its meaning for scale and rotation: the widget is scaled and
// turned about its pivot, so the clips that animate ScaleX, ScaleY and Rotation animate
// widgets too. Its local position is not used on interface objects (AnchoredPositionX/Y
// tracks move a widget).
//
// The canvas lays the widget out once a frame (see InterfaceSystem); what it worked out is
// read below, in screen pixels from the lower left corner.
class RectTransform : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    // The point the widget is placed, scaled and turned by, as fractions of its own size.
    // Changing it keeps anchoredPosition and sizeDelta, so the rectangle moves.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    // Each keeps the other corner where it is.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    void SetOffsets(Vector2 min, Vector2 max);

    // Covers the parent's rectangle: anchors at its corners, no offsets.
    void Stretch();
    // Anchored at one point of the parent, `size` large, its pivot `position` from there.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {});

    // Laid out within the screen's safe area instead of its parent's rectangle (the anchors
    // then are fractions of the safe area): for the parts of a screen that must stay clear of
    // notches and rounded corners.
    bool fitsSafeArea() const { return fitsSafeArea_; }
    void SetFitsSafeArea(bool fits) { fitsSafeArea_ = fits; }

    // A scale about the pivot on top of the Transform's, for a pressed button's swell.
    float pressScale() const { return pressScale_; }
    void SetPressScale(float scale) { pressScale_ = scale; }

    // --- What the last layout worked out ----------------------------------------------------
    // Laid out by an active canvas in its last pass, on an active branch.
    bool laidOut() const;
    Canvas* canvas() const { return canvas_.get(); }
    // The rectangle in the widget's own space, its pivot at the origin, in reference pixels
    // (before the widget's and its parents' scale).
    Rect rect() const { return rect_; }
    // The widget's own space to screen pixels.
    const Affine2D& toScreen() const { return toScreen_; }
    // Corners in screen pixels: lower left, upper left, upper right, lower right.
    std::array<Vector2, 4> GetScreenCorners() const;
    // The smallest upright rectangle of screen pixels holding the widget.
    Rect screenRect() const;
    Vector2 screenCenter() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The corners through the engine's camera, on the world plane z = 0 (for flying world
    // objects to a widget), in the order of GetScreenCorners.
    std::array<Vector3, 4> GetWorldCorners() const;
    Vector3 worldCenter() const;
    // The anchored position the last layout placed it by (it may have moved since).
    Vector2 laidOutAnchoredPosition() const { return laidOutAnchoredPosition_; }
    // Drawn and hit only inside `clip()` (screen pixels), as the RectMasks above it say.
    bool clipped() const { return clipped_; }
    Rect clip() const { return clip_; }
    // Alpha of the canvas groups above and on it, multiplied.
    float groupAlpha() const { return groupAlpha_; }
    // No canvas group above or on it forbids interaction / catching the pointer.
    bool groupsInteractable() const { return groupsInteractable_; }
    bool groupsBlockRaycasts() const { return groupsBlockRaycasts_; }

private:
    friend class Canvas;  // writes what its layout works out

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    bool fitsSafeArea_ = false;
    float pressScale_ = 1.0f;

    Ref<Canvas> canvas_;
    uint64_t layoutStamp_ = 0;
    Rect rect_;
    Affine2D toScreen_;
    Vector2 laidOutAnchoredPosition_;
    bool clipped_ = false;
    Rect clip_;
    float groupAlpha_ = 1.0f;
    bool groupsInteractable_ = true;
    bool groupsBlockRaycasts_ = true;
};

}  // namespace engine::ui
