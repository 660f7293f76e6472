#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, scale and rotation of an object relative to its parent. The world is a plane
// seen by an orthographic camera: rotation turns about z, and z is the draw depth
// (smaller z is drawn in front).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    void SetLocalScale(float s) { localScale_ = {s, s, s}; }
    // Degrees, counter-clockwise about z.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector3 position() const { return TransformPoint({0.0f, 0.0f, 0.0f}); }
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    // Local space of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    // Returns false (and changes nothing) when the parent would be this transform or one of
    // its descendants.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Finds a descendant by name; "a/b" walks one level per name.
    Transform* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;

    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 inParent) const;
    void Attach(Transform* newParent);
    void Detach();

    GameObject& owner_;
    Vector3 localPosition_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    float localRotation_ = 0.0f;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
