#include "level/buttons/LevelPressGate.h"

LevelPressGate::TutorialView LevelPressGate::tutorialView;

LevelPressGate LevelPressGate::Now() {
    return {};
}

bool LevelPressGate::PowerupLocked(int /*powerupId*/) {
    return false;
}
