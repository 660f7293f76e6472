/*
 * Moves the content by rewriting its anchored y, from pointer drags, from a requested normalized
 * position, or from inertia and springing in LateUpdate. MeasureBounds puts content and viewport
 * into one space and OffsetFor turns those extents into the correction that brings the content
 * back within its limits; the movement code builds on these two. While a drag lasts, OnDrag places
 * the content and LateUpdate only measures its speed; once it ends, LateUpdate uses that speed to
 * carry the content on.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// How far the content goes when pulled `overStretch` beyond its end: less and less the
// further it is pulled, never a whole view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Pulling 100 beyond the end of a 500 high view gives (1 - 1 / 1.11) * 500, about 49.5. The
    // result approaches the view's size but does not reach it.
    const float stretched =
        (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return std::copysign(stretched, overStretch);
}

// A critically damped spring from `current` towards `target` taking about `smoothTime`
// seconds, never overshooting; `speed` is carried from call to call.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when the step went past the target: rising towards 10 and arriving at 12 is cut to 10,
    // and the speed drops to zero so that the next call does not carry on beyond it.
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        speed = dt > 0.0f ? (next - target) / dt : 0.0f;
    }
    return next;
}

// Below this the content is where it should be and stops, in reference pixels and reference
// pixels a second.
constexpr float kRestDistance = 0.01f;
constexpr float kRestSpeed = 1.0f;

}  // namespace

RectTransform* ScrollView::viewport() const {
    if (RectTransform* set = viewport_.get()) {
        return set;
    }
    return GetComponent<RectTransform>();
}

bool ScrollView::MeasureBounds(Bounds& bounds) const {
    const RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (content == nullptr || view == nullptr || !content->laidOut() || !view->laidOut()) {
        return false;
    }
    const Rect viewRect = view->rect();
    bounds.viewMin = viewRect.y;
    bounds.viewMax = viewRect.y + viewRect.height;
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (const Vector2& corner : content->GetScreenCorners()) {
        // Going through screen pixels brings the content's corners into the viewport's own space,
        // so both extents can be compared directly.
        const float y = view->toScreen().Unapply(corner).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return false;
    }
    // Moved since it was laid out.
    const float moved = content->anchoredPosition().y - content->laidOutAnchoredPosition().y;
    bounds.contentMin = low + moved;
    bounds.contentMax = high + moved;
    return true;
}

float ScrollView::OffsetFor(const Bounds& bounds, float delta) const {
    if (movementType_ == MovementType::Unrestricted) {
        return 0.0f;
    }
    float min = bounds.contentMin + delta;
    const float max = bounds.contentMax + delta;
    const float viewSize = bounds.viewMax - bounds.viewMin;
    // Content shorter than the view rests with its top at the view's top.
    if (max - min < viewSize) {
        // Pretending that short content fills the view leaves it a single resting place: a view of
        // 0 to 500 and content of 0 to 300 give min -200, and the top check below returns 200.
        min = max - viewSize;
    }
    if (max < bounds.viewMax) {
        return bounds.viewMax - max;
    }
    if (min > bounds.viewMin) {
        return bounds.viewMin - min;
    }
    return 0.0f;
}

void ScrollView::SetContentY(float y) {
    if (RectTransform* content = content_.get()) {
        const Vector2 at = content->anchoredPosition();
        content->SetAnchoredPosition({at.x, y});
    }
}

float ScrollView::verticalNormalizedPosition() const {
    Bounds b;
    if (!MeasureBounds(b)) {
        return 0.0f;
    }
    const float range = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    if (range <= 0.0f) {
        // Nothing to scroll, so the answer is only one end or the other: 1 when the content's
        // bottom lies below the view's, else 0.
        return b.viewMin > b.contentMin ? 1.0f : 0.0f;
    }
    return (b.viewMin - b.contentMin) / range;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    Bounds b;
    RectTransform* content = content_.get();
    if (content == nullptr || !std::isfinite(value) || !MeasureBounds(b)) {
        return;
    }
    const float range = (b.contentMax - b.contentMin) - (b.viewMax - b.viewMin);
    // With content 1500 high in a view of 500 the range is 1000, so 0.25 puts the content's bottom
    // 250 below the view's. The value is not limited to 0 to 1.
    const float wantedMin = b.viewMin - value * std::max(range, 0.0f);
    SetContentY(content->anchoredPosition().y + (wantedMin - b.contentMin));
    // Keeps LateUpdate from taking this jump for finger movement and turning it into speed during
    // a drag.
    previousY_ = content->anchoredPosition().y;
}

void ScrollView::SetVerticalNormalizedPositionDirty(float value) {
    SetVerticalNormalizedPosition(value);
    if (RectTransform* content = content_.get()) {
        if (Canvas* canvas = content->canvas()) {
            canvas->ForceUpdate();
        }
    }
}

bool ScrollView::PointerInViewport(Vector2 screen, float& y) const {
    const RectTransform* view = viewport();
    if (view == nullptr || !view->laidOut()) {
        return false;
    }
    y = view->toScreen().Unapply(screen).y;
    return std::isfinite(y);
}

void ScrollView::OnDragPressed(const PointerEventData&) {
    velocity_ = 0.0f;  // a touch stops a fling where it is
}

void ScrollView::OnBeginDrag(const PointerEventData& pointer) {
    const RectTransform* content = content_.get();
    // From where the press began, so the content keeps to the finger from its first pixel.
    if (content == nullptr || !PointerInViewport(pointer.pressPosition, pointerStartY_)) {
        return;
    }
    dragging_ = true;
    contentStartY_ = content->anchoredPosition().y;
}

void ScrollView::OnDrag(const PointerEventData& pointer) {
    float y = 0.0f;
    Bounds b;
    const RectTransform* content = content_.get();
    if (!dragging_ || content == nullptr || !PointerInViewport(pointer.position, y) ||
        !MeasureBounds(b)) {
        return;
    }
    // Worked out from the start of the drag each time, not added to the current position, so the
    // resistance applied below does not build up from event to event.
    float position = contentStartY_ + (y - pointerStartY_);
    const float offset = OffsetFor(b, position - content->anchoredPosition().y);
    position += offset;
    if (movementType_ == MovementType::Elastic && offset != 0.0f) {
        // The offset has already put the content back at its end; this lets it out again by the
        // softened amount. Pulled 100 too far in a 500 high view, it shows about 49.5 beyond the
        // end.
        position -= RubberDelta(offset, b.viewMax - b.viewMin);
    }
    SetContentY(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, for LateUpdate to fly on with.
    dragging_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollView::LateUpdate() {
    RectTransform* content = content_.get();
    Bounds b;
    if (content == nullptr || !MeasureBounds(b)) {
        // After a gap in measuring, previousY_ may be old, and a speed taken from it would be
        // wrong.
        hasPrevious_ = false;
        return;
    }
    const float dt = engine().time().deltaTime();
    const float now = content->anchoredPosition().y;
    if (!dragging_) {
        float offset = OffsetFor(b, 0.0f);
        if (std::fabs(offset) < kRestDistance) {
            offset = 0.0f;  // home, within what the layout's arithmetic can tell apart
        }
        if (offset != 0.0f || velocity_ != 0.0f) {
            float position = now;
            if (movementType_ == MovementType::Elastic && offset != 0.0f) {
                float speed = velocity_;
                // The spring starts from the fling's speed, so content flung past its end slows
                // and returns without a jerk.
                position = SmoothDamp(now, now + offset, speed, elasticity_, dt);
                if (std::fabs(speed) < kRestSpeed) {
                    speed = 0.0f;
                }
                if (std::fabs(now + offset - position) < kRestDistance) {
                    position = now + offset;  // home
                    speed = 0.0f;
                }
                velocity_ = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took.
                velocity_ *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_) < kRestSpeed) {
                    velocity_ = 0.0f;
                }
                position += velocity_ * dt;
            } else {
                velocity_ = 0.0f;
            }
            if (movementType_ == MovementType::Clamped) {
                // The limit is checked at the new position, before it is written, so Clamped
                // content does not show beyond its end; reaching the end also stops the fling.
                const float back = OffsetFor(b, position - now);
                position += back;
                if (back != 0.0f) {
                    velocity_ = 0.0f;
                }
            }
            SetContentY(position);
        }
    } else if (inertia_ && hasPrevious_ && dt > 0.0f) {
        const float measured = (now - previousY_) / dt;
        // Blends the measured speed in gradually, so one uneven frame does not decide the fling:
        // at dt 0.02 a fifth of the difference is taken. The cap at 1 keeps frames longer than 0.1
        // seconds from overshooting the measured speed.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Read again, because SetContentY may have moved the content since `now` was taken.
    previousY_ = content->anchoredPosition().y;
    hasPrevious_ = true;
}

}  // namespace engine::ui
