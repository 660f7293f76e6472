#include "board/monster/MonsterAtackEmpty.h"

bool MonsterAtackEmpty::Finished() const {
    return true;
}

void MonsterAtackEmpty::Atack(engine::Vector3 /*startPosition*/) {}
