#include "level/buttons/PowerupButton.h"

void PowerupButton::Set(int /*count*/) {}
void PowerupButton::Refresh(int /*count*/) {}
void PowerupButton::Select() {}
void PowerupButton::Deselect() {}
bool PowerupButton::IsSelected() const {
    return false;
}
void PowerupButton::DeselectIfSelected() {}
void PowerupButton::StartReminderAnimation() {}
void PowerupButton::StopReminderAnimation() {}
int PowerupButton::UnlockLevel() const {
    return 0;
}
void PowerupButton::Created() {}
void PowerupButton::LateUpdate() {}
bool PowerupButton::UnlockLevelPassed() const {
    return false;
}
void PowerupButton::Released(bool /*pressed*/) {}
void PowerupButton::ShowSelection() {}
