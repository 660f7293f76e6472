#pragma once

#include <string_view>
#include <vector>

#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

// What every monster attack does with the entities it sends: makes each from its template on
// the board, asks whether all of them are done, and clears them away together once they are.
// An entity whose object is already gone (the level scene was left) counts as done.
namespace MonsterAtackEntities {

// A fresh copy of the template under the board, or null when the template is unknown or does
// not carry the entity (the copy is then taken away again).
template <class Entity>
Entity* Make(BoardController& board, std::string_view templateName) {
    engine::GameObject* object = board.engine().Instantiate(templateName, engine::Vector3{});
    if (object == nullptr) {
        return nullptr;
    }
    board.PinToBoard(*object);
    Entity* entity = object->GetComponent<Entity>();
    if (entity == nullptr) {
        board.engine().Destroy(object);
    }
    return entity;
}

template <class Entity>
bool AllFinished(const std::vector<engine::Ref<Entity>>& entities) {
    for (const engine::Ref<Entity>& entity : entities) {
        if (const Entity* live = entity.get(); live != nullptr && !live->Finished()) {
            return false;
        }
    }
    return true;
}

template <class Entity>
void DestroyAll(std::vector<engine::Ref<Entity>>& entities) {
    for (const engine::Ref<Entity>& entity : entities) {
        if (Entity* live = entity.get()) {
            live->engine().Destroy(&live->gameObject());
        }
    }
    entities.clear();
}

}  // namespace MonsterAtackEntities
