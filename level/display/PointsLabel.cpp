#include "level/display/PointsLabel.h"

void PointsLabel::Set(int /*count*/) {}

void PointsLabel::SetImmediately(int /*count*/) {}

std::string PointsLabel::Format(int /*value*/, int /*chars*/) {
    return {};
}

void PointsLabel::Update() {}

void PointsLabel::Show() {}
