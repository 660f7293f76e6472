#include "level/buttons/SkipFinisherButton.h"

void SkipFinisherButton::Hide() {}

void SkipFinisherButton::Update() {}
