#include "level/display/PointsProgress.h"

void PointsProgress::Set(float /*progress*/) {}

void PointsProgress::SetImmediately(float /*progress*/) {}

void PointsProgress::Created() {}

void PointsProgress::Update() {}

void PointsProgress::Show() {}
