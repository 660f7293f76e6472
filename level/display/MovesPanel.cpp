/*
 * Set writes the count and switches the low-moves pulse, while Update separately watches for a
 * press and opens the purchase window. The two share no state: the panel can be pressed whether or
 * not it pulses.
 */
#include "level/display/MovesPanel.h"

#include <string>

#include "app/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerArea.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/buttons/LevelPressGate.h"

void MovesPanel::Created() {
    if (!pointerArea) {
        pointerArea = GetComponent<engine::PointerArea>();
    }
}

void MovesPanel::Set(int count) {
    if (engine::TextLabel* label = text.get()) {
        label->SetText(std::to_string(count));
    }
    engine::Animation* pulse = animation.get();
    // The flag lets the pulse start once: going 3, 2, 1 plays it at 3 and leaves it running.
    if (!flag && count >= 1 && count <= 3) {
        flag = true;
        if (pulse != nullptr) {
            pulse->Play();
        }
    } else if (flag && (count == 0 || count > 3)) {
        // Reached at 0 or when moves are gained, such as from 1 to 6.
        flag = false;
        if (pulse != nullptr) {
            // Back to the first pose of the pulse, the panel at rest.
            pulse->Stop();
            pulse->Sample(kPulseClip, 0.0f);
        }
    }
}

bool MovesPanel::HoldingAllowed(bool overNow) const {
    // A shown tip blocks the press, as do a busy board and an open window.
    const LevelPressGate gate = LevelPressGate::Now();
    return overNow && !gate.boardBusy && !gate.windowOpen && !gate.tipShown && gate.levelStarted &&
           !gate.levelFinished;
}

void MovesPanel::Update() {
    const engine::Input& input = engine().input();
    const bool overNow = pointerArea && pointerArea->over();
    // Stepped every frame, with the permission passed in, so the rule also sees the frames on
    // which a press is not allowed.
    if (press.Step(input.pointerReleased(), input.pointerHeld(), overNow,
                   HoldingAllowed(overNow))) {
        if (engine::GameObject* window = getMoreMovesWindow.get()) {
            window->SetActive(true);
        }
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->uiButton, false);
        }
    }
}
