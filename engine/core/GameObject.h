#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/core/Transform.h"

namespace engine {

class Behaviour;

// A scene object: a name, an active flag, a transform in the object tree and its
// components. Objects are created and destroyed through the Engine, which owns them.
class GameObject final : public Tracked {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Kept when the engine changes scenes (applies to the whole tree under its root).
    bool keptAcrossScenes() const;
    bool destroyRequested() const { return destroyRequested_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return engine_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Destroys one component at the end of the frame.
    void RemoveComponent(Component* component);

    // A direct or nested child by name ("a/b" walks one level per name), or null.
    GameObject* FindChild(std::string_view path) const;

    // Changes whenever a component is added or removed, so that a component can keep what
    // it looked up among its neighbours until they change.
    uint64_t componentsVersion() const { return componentsVersion_; }
    // Changes whenever an object of this object's tree changes parent or place among its
    // siblings, gains or loses a component, or leaves the tree, so that whoever keeps a
    // flattened view of a tree (a canvas) knows when to look again; never the same for two
    // trees. Read from the tree's root.
    uint64_t treeVersion() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;

    GameObject(Engine& engine, std::string name, uint64_t serial);

    void Attach(std::unique_ptr<Component> component);
    void HierarchyChanged();
    void RefreshActive(bool parentActive);
    void Notify(Behaviour& behaviour);
    // Gives this object's tree a new version.
    void TouchTree();

    Engine& engine_;
    std::string name_;
    uint64_t serial_;
    size_t slot_ = 0;  // index in the engine's object list
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t componentsVersion_ = 0;
    uint64_t treeVersion_ = 0;  // meaningful on a root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keptAcrossScenes_ = false;
    bool destroyRequested_ = false;
    // Set while the engine takes a destroyed tree apart, until the object is freed.
    bool released_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
