#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A vertical scroll view: the `content` rectangle (a child of the `viewport`, not scaled
// against it) moves up and down behind the viewport as the pointer drags it, flies on with
// inertia when let go and slows down by `decelerationRate` (the share of speed kept after
// a second), and at its ends either springs back (Elastic, in about `elasticity` seconds,
// stretching less the further it is pulled), stops (Clamped) or goes on (Unrestricted).
//
// A RectMask on the viewport shows the content only through it (and keeps rows scrolled out
// of sight from being pressed).
//
// `verticalNormalizedPosition` is 0 with the content's bottom at the viewport's bottom and
// 1 with its top at the viewport's top. Positions are taken from the last layout, so a
// scroll view reads right from the first frame its widgets were laid out.
class ScrollView : public Behaviour, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The rectangle the content shows through; its own object's unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    // Reference pixels a second, up positive.
    float velocity() const { return velocity_; }
    void SetVelocity(float velocity) { velocity_ = velocity; }
    bool dragging() const { return dragging_; }

    float verticalNormalizedPosition() const;
    // Moves the content there; the widgets show it from the next layout.
    void SetVerticalNormalizedPosition(float value);
    // The same, laid out at once, so that the content and everything on it can be read in
    // their new places straight away (the map scrolling to a level).
    void SetVerticalNormalizedPositionDirty(float value);

    void OnDragPressed(const PointerEventData& pointer) override;
    void OnBeginDrag(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;
    void OnEndDrag(const PointerEventData& pointer) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    // The content's and viewport's extents along y in the viewport's own space, content
    // where it is now (not where it was laid out); false before either is laid out.
    struct Bounds {
        float viewMin = 0.0f, viewMax = 0.0f;
        float contentMin = 0.0f, contentMax = 0.0f;
    };
    bool MeasureBounds(Bounds& bounds) const;
    // How far the content must move (along y) to come back within its limits when moved by
    // `delta` from where it is.
    float OffsetFor(const Bounds& bounds, float delta) const;
    void SetContentY(float y);
    // The pointer in the viewport's space, or false when it cannot be seen from there.
    bool PointerInViewport(Vector2 screen, float& y) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    float velocity_ = 0.0f;
    bool dragging_ = false;
    float pointerStartY_ = 0.0f;
    float contentStartY_ = 0.0f;
    float previousY_ = 0.0f;
    bool hasPrevious_ = false;
};

}  // namespace engine::ui
