/*
 * Writes the countdown at creation and again on each update, so the timer has a value from the
 * start; once the button has switched its object off, nothing here switches it back on.
 */
#include "meta/missions/MissionButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionCountdown.h"

void MissionButton::Created() {
    if (!MissionsManager::IsMissionActive()) {
        gameObject().SetActive(false);
        return;
    }
    MissionCountdown::Write(timer.get(), spTime);
}

void MissionButton::Update() {
    MissionCountdown::Write(timer.get(), spTime);
    if (engine().wallClock().Now() > MissionsManager::MissionEndTimestamp()) {
        gameObject().SetActive(false);
    }
}
