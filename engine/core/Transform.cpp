/*
 * Works out world placement on demand by walking parent_ links up to the root, so a change to an
 * ancestor shows in the next read. Point conversion rests on ToParent and its inverse FromParent,
 * applied once per level. SetParent refuses cycles, since these walks would never end on one, then
 * moves the link with Detach and Attach and, if asked, solves for local values that keep the world
 * placement. The parent's children_ list and the child's parent_ are changed together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <iterator>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

float SafeInverse(float v) {
    // A zero scale flattens its axis and has no inverse; giving 0 keeps infinities and NaN out of
    // the results.
    return v == 0.0f ? 0.0f : 1.0f / v;
}

}  // namespace

// Scales, then rotates, then moves. With scale 2, rotation 90 and position (5, 0), the local point
// (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::ToParent(Vector3 local) const {
    const float sx = local.x * localScale_.x;
    const float sy = local.y * localScale_.y;
    const float radians = localRotation_ * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * sx - s * sy + localPosition_.x, s * sx + c * sy + localPosition_.y,
            local.z * localScale_.z + localPosition_.z};
}

// Undoes ToParent in reverse order: with the same values, (5, 2) becomes (0, 2), then (2, 0), then
// (1, 0). An axis with zero scale comes back as 0.
Vector3 Transform::FromParent(Vector3 inParent) const {
    const float dx = inParent.x - localPosition_.x;
    const float dy = inParent.y - localPosition_.y;
    const float radians = localRotation_ * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {(c * dx + s * dy) * SafeInverse(localScale_.x),
            (-s * dx + c * dy) * SafeInverse(localScale_.y),
            (inParent.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        p = t->ToParent(p);
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion reaches the root first, so the point is brought down one level at a time from
    // world space to this transform.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return FromParent(inParent);
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float degrees = 0.0f;
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        degrees += t->localRotation_;
    }
    return degrees;
}

void Transform::SetRotation(float worldDegrees) {
    // Under a parent at 30 degrees in the world, a world rotation of 90 is stored as 60.
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies axis by axis and ignores rotation, so it is not exact when a rotated transform sits
// under an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Vector3 scale{1.0f, 1.0f, 1.0f};
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        scale = {scale.x * t->localScale_.x, scale.y * t->localScale_.y,
                 scale.z * t->localScale_.z};
    }
    return scale;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return true;
    }
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. It
    // runs before any link is touched, so a refusal changes nothing.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        return false;
    }
    // The world placement is only worked out when it is to be kept.
    const Vector3 worldPosition = worldPositionStays ? position() : Vector3{};
    const float worldRotation = worldPositionStays ? rotation() : 0.0f;
    const Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3{};
    // The world values above must be read before this, because they walk the parent chain that is
    // cut here.
    Detach();
    Attach(newParent);
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3{1.0f, 1.0f, 1.0f};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
        localScale_ = {worldScale.x * SafeInverse(parentScale.x),
                       worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    owner_.HierarchyChanged();
    return true;
}

void Transform::Attach(Transform* newParent) {
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    owner_.TouchTree();
}

void Transform::Detach() {
    if (parent_) {
        owner_.TouchTree();  // the tree it leaves; its own branch is a tree of its own below
        // A transform is among its parent's children once. Short-lived effects sit at the end
        // of a busy parent's list, so the search starts there.
        auto& siblings = parent_->children_;
        const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
        if (found != siblings.rend()) {
            // A reverse iterator's base() points one element past it, so stepping on once first
            // gives the forward iterator of the found element itself.
            siblings.erase(std::next(found).base());
        }
        parent_ = nullptr;
        owner_.TouchTree();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    owner_.TouchTree();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const auto count = static_cast<int>(siblings.size());
    // The index counts the list without this transform: moving A to 1 in A, B, C leaves B, C and
    // gives B, A, C. A negative or too large index means last.
    const int at = (index < 0 || index > count) ? count : index;
    siblings.insert(siblings.begin() + at, this);
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_.name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name, so when this one lacks the rest of the path the loop goes
            // on to the next match.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
