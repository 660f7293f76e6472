#include "board/monster/MonsterAtackFactory.h"

#include <string>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// The kind's own attack on the object, or null when the kind has none.
IMonsterAtack* AddAtack(engine::GameObject& /*object*/, MONSTER_TYPE id) {
    switch (id) {
        case MONSTER_TYPE::VOLCANO:
        case MONSTER_TYPE::TORNADO:
        case MONSTER_TYPE::SNOWMAN:
        case MONSTER_TYPE::GOLD_MASTER:
        case MONSTER_TYPE::ROBBER:
        case MONSTER_TYPE::POACHER:
        case MONSTER_TYPE::FLOWER:
        case MONSTER_TYPE::GOLEM:
        case MONSTER_TYPE::GNOME:
            // The nine attacks come with their own piece of work; until then every kind
            // waits out the empty attack.
            break;
    }
    return nullptr;
}

}  // namespace

IMonsterAtack& MonsterAtackFactory::GetAtack(engine::Engine& engine, MONSTER_TYPE id) {
    engine::GameObject* object = engine.CreateObject(std::string(kObjectName));
    if (IMonsterAtack* atack = AddAtack(*object, id)) {
        return *atack;
    }
    return *object->AddComponent<MonsterAtackEmpty>();
}
