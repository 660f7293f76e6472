/*
 * Flattens a tree of widgets into an array and lays it out in one forward pass, then answers
 * pointer queries from the result. The array is rebuilt only when the tree version changes; each
 * layout refreshes the scale, the rectangles, the screen maps, the inherited group state and the
 * clips. Parents precede their children in the array, so each widget can read its parent's
 * finished values. Indices of pointer-catching widgets are gathered along the way in draw order,
 * and Raycast walks them backwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The smallest upright rectangle, in the space `toScreen` maps from, that holds the screen
// rectangle `screen`.
Rect ScreenRectIn(const Rect& screen, const Affine2D& toScreen) {
    // All four corners are mapped because the space may be rotated, where two opposite corners
    // would not bound the rectangle.
    return Rect::Around({toScreen.Unapply({screen.x, screen.y}),
                         toScreen.Unapply({screen.x, screen.y + screen.height}),
                         toScreen.Unapply({screen.x + screen.width, screen.y}),
                         toScreen.Unapply({screen.x + screen.width, screen.y + screen.height})});
}

// The part two rectangles share; empty (at the first one's corner) when none.
Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

}  // namespace

void Canvas::SetReferenceResolution(Vector2 size) {
    if (size.x > 0.0f && size.y > 0.0f && std::isfinite(size.x) && std::isfinite(size.y)) {
        referenceResolution_ = size;
    }
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN needs the explicit test because clamp would hand it back unchanged. It falls back to 0,
    // matching by width.
    matchWidthOrHeight_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

void Canvas::SetConstantScaleFactor(float scale) {
    if (scale > 0.0f && std::isfinite(scale)) {
        constantScaleFactor_ = scale;
    }
}

void Canvas::ForceUpdate() {
    // A nested canvas keeps no elements of its own; its widgets are laid out by the canvas above.
    if (registered_ && !nested_) {
        LayOut();
    }
}

void Canvas::ForceUpdateCanvases() {
    Engine::Get().ui().LayOutAll();
}

void Canvas::Created() {
    // AddBranch stops at an object without a RectTransform, so a canvas lacking one would end up
    // with no elements at all.
    if (GetComponent<RectTransform>() == nullptr) {
        gameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    engine().ui().Register(*this);
}

void Canvas::OnDisable() {
    engine().ui().Unregister(*this);
}

RectTransform* Canvas::Raycast(Vector2 screen) const {
    // The list is in draw order, so the first hit from the back is the topmost widget.
    for (auto it = raycastTargets_.rbegin(); it != raycastTargets_.rend(); ++it) {
        RectTransform* rect = elements_[static_cast<size_t>(*it)].rect;
        // A clipped widget must also contain the point within its clip, so parts hidden by a mask
        // let the pointer through to widgets behind.
        if (rect->ContainsScreenPoint(screen) &&
            (!rect->clipped_ || rect->clip_.Contains(screen))) {
            return rect;
        }
    }
    return nullptr;
}

void Canvas::BuildIfStale() {
    // Layout runs far more often than the hierarchy changes, so an unchanged version lets it reuse
    // the flattened array.
    const uint64_t version = gameObject().treeVersion();
    if (version != builtVersion_) {
        Build();
        builtVersion_ = version;
    }
}

void Canvas::Build() {
    elements_.clear();
    nested_ = false;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            nested_ = true;
        }
    }
    if (!nested_) {
        AddBranch(gameObject(), -1);  // a nested canvas's widgets belong to the one above
    }
}

// Appends the object and then its descendants depth first, so a branch fills one unbroken run of
// indices. A root with children A and B, where A has one child, gives root 0, A 1, A's child 2 and
// B 3; A's end is then 3.
void Canvas::AddBranch(GameObject& object, int parent) {
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;  // not a widget, and neither is anything below it
    }
    const auto index = static_cast<int>(elements_.size());
    Element element;
    element.rect = rect;
    element.parent = parent;
    element.graphic = object.GetComponent<Graphic>();
    element.group = object.GetComponent<CanvasGroup>();
    element.fitter = object.GetComponent<AspectRatioFitter>();
    element.mask = object.GetComponent<RectMask>();
    elements_.push_back(element);
    rect->canvas_ = this;
    for (Transform* child : object.transform().children()) {
        AddBranch(child->gameObject(), index);
    }
    // Looked up by index again because the recursive calls may have reallocated the vector, which
    // would invalidate a reference taken earlier.
    elements_[static_cast<size_t>(index)].end = static_cast<int>(elements_.size());
}

void Canvas::LayOut() {
    BuildIfStale();
    // Widgets reached in this pass receive the new stamp; those skipped keep an older one, which
    // is how the two are told apart.
    ++stamp_;
    raycastTargets_.clear();
    const Screen& screen = engine().screen();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
        // A blend of the two matches in logarithmic space, so a screen twice as wide and half
        // as high as the reference scales by 1 at a blend of one half.
        const float byWidth = std::log2(width / referenceResolution_.x);
        const float byHeight = std::log2(height / referenceResolution_.y);
        scaleFactor_ = std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
    } else {
        scaleFactor_ = constantScaleFactor_;
    }
    // On a 540 by 1920 screen with the default reference and width matching, the factor is 0.5 and
    // the size becomes 1080 by 3840 reference pixels.
    size_ = {width / scaleFactor_, height / scaleFactor_};
    const Rect safe = screen.safeArea();
    safeArea_ = {safe.x / scaleFactor_, safe.y / scaleFactor_, safe.width / scaleFactor_,
                 safe.height / scaleFactor_};
    if (elements_.empty()) {
        return;
    }

    // The canvas's own rectangle covers the screen, its origin at the lower left.
    {
        // The root is handled apart from the loop: its anchors, offsets and local transform are
        // not consulted. Its values seed what the widgets below inherit.
        const Element& root = elements_.front();
        RectTransform& rect = *root.rect;
        rect.rect_ = {0.0f, 0.0f, size_.x, size_.y};
        rect.toScreen_ = Affine2D::Scale(scaleFactor_, scaleFactor_);
        rect.groupAlpha_ = root.group ? root.group->alpha() : 1.0f;
        rect.groupsInteractable_ = !root.group || root.group->interactable();
        rect.groupsBlockRaycasts_ = !root.group || root.group->blocksRaycasts();
        rect.layoutStamp_ = stamp_;
        rect.clipped_ = false;
        if (root.graphic && root.graphic->enabled() && root.graphic->raycastTarget() &&
            rect.groupsBlockRaycasts_) {
            raycastTargets_.push_back(0);
        }
    }

    // The header has no increment because an inactive widget jumps past its whole branch, while a
    // laid-out one steps by one at the bottom.
    for (size_t i = 1; i < elements_.size();) {
        const Element& element = elements_[i];
        RectTransform& rect = *element.rect;
        const GameObject& object = rect.gameObject();
        if (!object.activeSelf() || object.destroyRequested()) {
            i = static_cast<size_t>(element.end);  // the branch keeps its old stamp: not laid out
            continue;
        }
        // The parent has a smaller index and was not skipped, or this branch would have been
        // jumped over, so its fields already belong to this pass.
        const RectTransform& parent = *elements_[static_cast<size_t>(element.parent)].rect;
        const Rect& parentRect = parent.rect_;
        // The rectangle the anchors are fractions of: the parent's, or the safe area seen
        // from the parent.
        const Rect area =
            rect.fitsSafeArea_
                ? ScreenRectIn({safe.x, safe.y, safe.width, safe.height}, parent.toScreen_)
                : parentRect;
        const Vector2 boxMin{area.x + rect.anchorMin_.x * area.width,
                             area.y + rect.anchorMin_.y * area.height};
        const Vector2 boxMax{area.x + rect.anchorMax_.x * area.width,
                             area.y + rect.anchorMax_.y * area.height};
        const Vector2 offMin = rect.offsetMin();
        const Vector2 offMax = rect.offsetMax();
        // With an area 1000 wide from x 0, anchors 0 and 1 and offsets 20 and -20, the widget
        // starts at 20 and is 960 wide. Edges that cross give a size of zero, not a negative one.
        Rect placed{boxMin.x + offMin.x, boxMin.y + offMin.y,
                    std::max(0.0f, boxMax.x + offMax.x - boxMin.x - offMin.x),
                    std::max(0.0f, boxMax.y + offMax.y - boxMin.y - offMin.y)};
        if (element.fitter) {
            placed = element.fitter->Fit(placed, parentRect, rect.pivot_);
        }
        const Vector2 pivotAt{placed.x + rect.pivot_.x * placed.width,
                              placed.y + rect.pivot_.y * placed.height};
        // The rectangle is stored relative to the pivot, so that rotation and scale act about it.
        // A 200 by 100 widget with a centred pivot starts at -100, -50.
        rect.rect_ = {-rect.pivot_.x * placed.width, -rect.pivot_.y * placed.height, placed.width,
                      placed.height};

        const Transform& transform = object.transform();
        const Vector3 scale = transform.localScale();
        const float rotation = transform.localRotation();
        // The rightmost factor applies first: a point is scaled, then rotated, then moved to the
        // pivot's place in the parent. Swapping the factors would rotate or scale the placement
        // too.
        Affine2D local = Affine2D::Translation(pivotAt);
        if (rotation != 0.0f) {
            local = local * Affine2D::Rotation(rotation);
        }
        const float press = rect.pressScale_;
        if (scale.x != 1.0f || scale.y != 1.0f || press != 1.0f) {
            local = local * Affine2D::Scale(scale.x * press, scale.y * press);
        }
        rect.toScreen_ = parent.toScreen_ * local;
        rect.laidOutAnchoredPosition_ = rect.anchoredPosition_;

        const CanvasGroup* group = element.group;
        // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25. The two flags combine with
        // a logical and, so a group cannot switch back on what one above it has switched off.
        rect.groupAlpha_ = parent.groupAlpha_ * (group ? group->alpha() : 1.0f);
        rect.groupsInteractable_ = parent.groupsInteractable_ && (!group || group->interactable());
        rect.groupsBlockRaycasts_ =
            parent.groupsBlockRaycasts_ && (!group || group->blocksRaycasts());
        rect.layoutStamp_ = stamp_;
        // What the masks above let through: the parent's clip, narrowed by the parent's own
        // rectangle when the parent masks.
        const Element& above = elements_[static_cast<size_t>(element.parent)];
        // Only the parent's mask is looked at, so a mask clips the widgets below it but not its
        // own. Clips are kept in screen space, which lets nested masks be intersected directly.
        rect.clipped_ = parent.clipped_ || above.mask != nullptr;
        if (above.mask != nullptr) {
            const Rect own = parent.screenRect();
            rect.clip_ = parent.clipped_ ? Intersection(parent.clip_, own) : own;
        } else {
            rect.clip_ = parent.clip_;
        }
        if (element.graphic && element.graphic->enabled() && element.graphic->raycastTarget() &&
            rect.groupsBlockRaycasts_) {
            // Indices are pushed in ascending order, which keeps the list in the draw order that
            // Raycast relies on.
            raycastTargets_.push_back(static_cast<int>(i));
        }
        ++i;
    }
}

}  // namespace engine::ui
