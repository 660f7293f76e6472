#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// What a board monster does when its moves counter runs out: one of nine attacks, each a
// behaviour on a scene object of its own, made by MonsterAtackFactory. The monster starts it
// and waits until it says it has finished; the board's frame loop waits with it.
class IMonsterAtack : public engine::Behaviour {
public:
    // True once the attack has ended.
    virtual bool Finished() const = 0;
    // Starts the attack from the monster's board-local position (the centre of its 2 x 2
    // block, at its depth).
    virtual void Atack(engine::Vector3 startPosition) = 0;
};
