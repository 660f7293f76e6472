#include "board/monster/Monster.h"

#include "board/monster/IMonsterAtack.h"

void Monster::Prepare(MONSTER_TYPE, int, int, int) {}

void Monster::Hit() {}

void Monster::DecrementCounter() {}

void Monster::Atack() {}

void Monster::Kill() {}

bool Monster::Busy() const {
    return false;
}

void Monster::Created() {}

void Monster::Start() {}

void Monster::Update() {}

void Monster::LateUpdate() {}

engine::Routine Monster::RestoreCounter() {
    co_return;
}

engine::Routine Monster::Hide() {
    co_return;
}

void Monster::ShowCounter() {}

void Monster::ShowHealth() {}
