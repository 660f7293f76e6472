#include "level/display/Star.h"

void Star::EnableImmediately() {}

void Star::PlayAnimation() {}

void Star::StartParticles() {}

void Star::Update() {}
