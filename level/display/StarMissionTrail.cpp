#include "level/display/StarMissionTrail.h"

void StarMissionTrail::Prepare(engine::ui::RectTransform* /*source*/,
                               engine::ui::RectTransform* /*target*/) {}

void StarMissionTrail::Update() {}
