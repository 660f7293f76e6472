#include "level/objectives/ThiefCharger.h"

int ThiefCharger::DIR = -1;

void ThiefCharger::Initialize(int /*row*/, int /*column*/, engine::Vector3 /*end*/, int /*delayMs*/,
                              OnEnd /*onEndCallback*/) {}

void ThiefCharger::Start() {}

void ThiefCharger::Update() {}
