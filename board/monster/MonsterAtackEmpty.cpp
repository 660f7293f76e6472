/*
 * Times a pause by game time, counted from Atack's stamp.
 */
#include "board/monster/MonsterAtackEmpty.h"

#include "engine/core/Engine.h"

bool MonsterAtackEmpty::Finished() const {
    // At exactly kSeconds it is still running.
    return engine().time().time() - startTime > kSeconds;
}

void MonsterAtackEmpty::Atack(engine::Vector3 /*startPosition*/) {
    startTime = engine().time().time();
}
