#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

// Steps on the objects the level holds by reference. Whoever builds the scene puts the level's
// screen together, and a test or a tool builds only what it needs, so each step leaves alone an
// object that is not there or is gone.
namespace ObjectRefs {

// Switches the object on or off.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* found = object.get()) {
        found->SetActive(active);
    }
}

// Where the object stands in the world; the origin without it.
inline engine::Vector3 WorldPosition(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* found = object.get();
    return found != nullptr ? found->transform().position() : engine::Vector3{};
}

}  // namespace ObjectRefs
