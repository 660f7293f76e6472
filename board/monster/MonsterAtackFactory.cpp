/*
 * Gives a monster its attack: creates a new engine object, puts the attack component chosen by the
 * monster's kind on it and hands that component back as an IMonsterAtack. Each call makes another
 * object, so a caller that wants the same attack again has to keep the reference. The reference is
 * good only as long as the engine's object lives.
 */
#include "board/monster/MonsterAtackFactory.h"

#include <string>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "board/monster/MonsterFlowerAtack.h"
#include "board/monster/MonsterGnomeAtack.h"
#include "board/monster/MonsterGoldMasterAtack.h"
#include "board/monster/MonsterGolemAtack.h"
#include "board/monster/MonsterPoacherAtack.h"
#include "board/monster/MonsterRobberAtack.h"
#include "board/monster/MonsterSnowmanAtack.h"
#include "board/monster/MonsterTornadoAtack.h"
#include "board/monster/MonsterVolcanoAtack.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// The kind's own attack on the object, or null when the kind has none.
IMonsterAtack* AddAtack(engine::GameObject& object, MONSTER_TYPE id) {
    // A new kind needs its own case here; without one nothing fails, the monster just ends up with
    // the empty attack.
    switch (id) {
        case MONSTER_TYPE::VOLCANO:
            return object.AddComponent<MonsterVolcanoAtack>();
        case MONSTER_TYPE::TORNADO:
            return object.AddComponent<MonsterTornadoAtack>();
        case MONSTER_TYPE::SNOWMAN:
            return object.AddComponent<MonsterSnowmanAtack>();
        case MONSTER_TYPE::GOLD_MASTER:
            return object.AddComponent<MonsterGoldMasterAtack>();
        case MONSTER_TYPE::ROBBER:
            return object.AddComponent<MonsterRobberAtack>();
        case MONSTER_TYPE::POACHER:
            return object.AddComponent<MonsterPoacherAtack>();
        case MONSTER_TYPE::FLOWER:
            return object.AddComponent<MonsterFlowerAtack>();
        case MONSTER_TYPE::GOLEM:
            return object.AddComponent<MonsterGolemAtack>();
        case MONSTER_TYPE::GNOME:
            return object.AddComponent<MonsterGnomeAtack>();
    }
    return nullptr;
}

}  // namespace

IMonsterAtack& MonsterAtackFactory::GetAtack(engine::Engine& engine, MONSTER_TYPE id) {
    engine::GameObject* object = engine.CreateObject(std::string(kObjectName));
    if (IMonsterAtack* atack = AddAtack(*object, id)) {
        return *atack;
    }
    // Null from AddAtack means that nothing was added, so the object is still bare when the empty
    // attack goes on it.
    return *object->AddComponent<MonsterAtackEmpty>();
}
