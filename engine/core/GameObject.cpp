/*
 * Keeps behaviour callbacks in step with whether their object is active in the tree. SetActive and
 * HierarchyChanged pass the parent's state to RefreshActive, which stores the combined flag, calls
 * Notify for this object's behaviours and then descends to the children. Attach wires up a new
 * component before the engine registers it. The kept flag and the tree version are read from the
 * root, so those methods climb the parents first.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, uint64_t serial)
    : engine_(engine),
      name_(std::move(name)),
      serial_(serial),
      transform_(*this),
      treeVersion_(engine.NextTreeStamp()) {}

GameObject::~GameObject() {
    // Components go first, while the object they point at is still whole.
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    RefreshActive(parent == nullptr || parent->gameObject().activeInHierarchy_);
}

bool GameObject::keptAcrossScenes() const {
    const Transform* t = &transform_;
    while (t->parent()) {
        t = t->parent();
    }
    return t->gameObject().keptAcrossScenes_;
}

uint64_t GameObject::treeVersion() const {
    const Transform* t = &transform_;
    while (t->parent()) {
        t = t->parent();
    }
    return t->gameObject().treeVersion_;
}

void GameObject::TouchTree() {
    Transform* t = &transform_;
    while (t->parent()) {
        t = t->parent();
    }
    t->gameObject().treeVersion_ = engine_.NextTreeStamp();
}

void GameObject::HierarchyChanged() {
    const Transform* parent = transform_.parent();
    RefreshActive(parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool active = parentActive && activeSelf_;
    // An unchanged result ends the walk, since the children depend only on this flag. With an
    // inactive parent, SetActive(true) gives false && true = false, so no callback runs until the
    // parent is activated.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    // Indexed because a callback may add a component, and the growing vector would invalidate
    // iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (Behaviour* behaviour = components_[i]->behaviour_) {
            Notify(*behaviour);
        }
    }
    // Copied: a callback may reparent children.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        // Passes the member, not the local, because a callback may have switched this object again
        // meanwhile.
        child->gameObject().RefreshActive(activeInHierarchy_);
    }
}

// Brings the behaviour's callbacks in line with its object's state: Created the first
// time it is active, then OnEnable or OnDisable when its live state flips.
void GameObject::Notify(Behaviour& behaviour) {
    if (!behaviour.created_ && engine_.buildDepth_ > 0) {
        engine_.AwaitCreated(behaviour);  // the build scope calls it when it closes
        return;
    }
    if (destroyRequested_) {
        return;
    }
    if (activeInHierarchy_ && !behaviour.created_) {
        // Set before the call, so that a nested Notify from inside Created cannot run it twice.
        behaviour.created_ = true;
        behaviour.Created();
        if (destroyRequested_) {
            return;
        }
    }
    // Worked out after Created, which may itself have disabled the behaviour or deactivated the
    // object.
    const bool live = behaviour.created_ && behaviour.enabled_ && activeInHierarchy_;
    if (live && !behaviour.live_) {
        behaviour.live_ = true;
        behaviour.OnEnable();
    } else if (!live && behaviour.live_) {
        behaviour.live_ = false;
        behaviour.OnDisable();
    }
    // Routines stop when the object goes inactive; disabling just the behaviour does not stop them
    // here.
    if (!activeInHierarchy_ && behaviour.routineCount_ > 0) {
        engine_.routines().StopAllOwnedBy(&behaviour);
    }
}

// A component's constructor runs before this, so it cannot use its owner or engine yet.
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->engine_ = &engine_;
    Behaviour* behaviour = dynamic_cast<Behaviour*>(component.get());
    component->behaviour_ = behaviour;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    TouchTree();
    if (behaviour) {
        engine_.Register(*behaviour);
    }
}

void GameObject::RemoveComponent(Component* component) {
    engine_.RemoveComponentLater(component);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* found = transform_.Find(path);
    return found ? &found->gameObject() : nullptr;
}

}  // namespace engine
