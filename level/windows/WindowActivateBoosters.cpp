#include "level/windows/WindowActivateBoosters.h"

#include "engine/core/GameObject.h"

void WindowActivateBoosters::Update() {
    boosters.clear();
    gameObject().SetActive(false);
}
