#include "level/objectives/Objective.h"

void Objective::Prepare(int /*id*/, int /*startCount*/, int /*monsterId*/) {}

void Objective::Set(int /*count*/) {}

void Objective::PlayChargeAnimation() {}

engine::Routine Objective::ChargeAnimation() {
    co_return;
}

void Objective::ShowTick(bool /*shown*/) {}
