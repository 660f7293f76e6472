#include "level/captions/LevelCopmpleteCaption.h"

void LevelCopmpleteCaption::Start() {}

void LevelCopmpleteCaption::Update() {}

engine::Routine LevelCopmpleteCaption::StopParticles() {
    co_return;
}
