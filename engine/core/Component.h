#pragma once

#include "engine/core/Tracked.h"

namespace engine {

class Behaviour;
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
    Engine& engine() const { return *engine_; }

    template <class T>
    T* GetComponent() const;

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Engine* engine_ = nullptr;  // its object's, kept here for the many per-frame uses
    // This component as a behaviour, or null; set once when it is attached, so that walks
    // over an object's components need no casts.
    Behaviour* behaviour_ = nullptr;
};

}  // namespace engine
