#include "level/display/PointsCaption.h"

void PointsCaption::Prepare(const std::string& /*value*/, int /*chipId*/) {}

PointsCaption::Colours PointsCaption::ColoursFor(int /*chipId*/) {
    return {};
}

void PointsCaption::Created() {}

void PointsCaption::Update() {}
