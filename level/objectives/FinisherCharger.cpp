#include "level/objectives/FinisherCharger.h"

void FinisherCharger::Initialize(int /*row*/, int /*column*/, int /*pwpValue*/,
                                 engine::Vector3 /*end*/, OnEnd /*onEndCallback*/) {}

void FinisherCharger::Start() {}

void FinisherCharger::Update() {}
