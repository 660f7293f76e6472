#include "level/buttons/MenuButton.h"

void MenuButton::Created() {}

void MenuButton::Update() {}

void MenuButton::Released() {}
