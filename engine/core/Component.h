#pragma once

#include "engine/core/Tracked.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

// A piece of state or behaviour attached to a scene object. Components are created by
// GameObject::AddComponent and owned by their object.
class Component : public Tracked {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
