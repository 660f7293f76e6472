/*
 * Polls the pointer each frame and feeds it, with the level's gate, to the press rule; when the
 * rule reports a press, Released opens the window or refuses. The same rule's hold flag then
 * drives the picture's swell.
 */
#include "level/buttons/MenuButton.h"

#include "app/SoundManager.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerArea.h"
#include "engine/render/Animation.h"
#include "level/buttons/LevelPressGate.h"

void MenuButton::Created() {
    // An area assigned beforehand is kept.
    if (!pointerArea) {
        pointerArea = GetComponent<engine::PointerArea>();
    }
}

void MenuButton::Update() {
    const engine::Input& input = engine().input();
    const bool overNow = pointerArea && pointerArea->over();
    // The board may be busy while the button is held: the release then says no.
    const LevelPressGate gate = LevelPressGate::Now();
    const bool allowed =
        overNow && !gate.windowOpen && !gate.tipShown && gate.levelStarted && !gate.levelFinished;
    if (press.Step(input.pointerReleased(), input.pointerHeld(), overNow, allowed)) {
        Released();
    }

    dPer = press.hold ? 1.0f : 0.0f;
    // At rest the scale is left untouched. While per moves, it adds up to 0.3: per 0.5 gives 1.15,
    // per 1 gives 1.3.
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, 0.1f);
        if (engine::GameObject* picture = spriteContainer.get()) {
            picture->transform().SetLocalScale({1.0f + 0.3f * per, 1.0f + 0.3f * per, 1.0f});
        }
    }
}

void MenuButton::Released() {
    if (LevelPressGate::Now().boardBusy) {
        if (engine::Animation* refuse = animation.get()) {
            refuse->Play();
        }
        // Returning here keeps a refused press from opening the window or playing the click sound.
        return;
    }
    if (engine::GameObject* window = settingsWindow.get()) {
        window->SetActive(true);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}
