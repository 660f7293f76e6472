#include "level/display/MovesPanel.h"

void MovesPanel::Set(int /*count*/) {}

void MovesPanel::Created() {}

void MovesPanel::Update() {}

bool MovesPanel::HoldingAllowed(bool /*overNow*/) const {
    return false;
}
