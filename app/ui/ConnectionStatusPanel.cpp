/*
 * Sets the two icons to opposite states once, skipping an icon that isn't set.
 */
#include "app/ui/ConnectionStatusPanel.h"

void ConnectionStatusPanel::Start() {
    if (engine::GameObject* on = iconOn.get()) {
        on->SetActive(connected);
    }
    if (engine::GameObject* off = iconOff.get()) {
        off->SetActive(!connected);
    }
}
