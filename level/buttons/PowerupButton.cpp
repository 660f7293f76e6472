/*
 * Runs one powerup slot frame by frame. LateUpdate turns the pointer and the level's gate into a
 * press, Released turns that into Select or Deselect, and ShowSelection eases the icon and count
 * toward the outcome. Created decides the lock from the profile and the level being played, and
 * Refresh or Open can lift it afterwards. Select forks on the stored count, which starts at 0, so
 * Set has to deliver the stock before a press can pick anything instead of opening the purchase
 * window.
 */
#include "level/buttons/PowerupButton.h"

#include <string>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerArea.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/buttons/LevelPressGate.h"
#include "level/windows/WindowBuyPowerupsNew.h"

namespace {

// The level being played: the application's active level, or the level controller's when
// the level scene runs on its own (tools, tests).
int PlayedLevel() {
    // The application's number wins even when a level controller exists too; with neither, the
    // result is 0.
    if (const PersistenceObject* app = PersistenceObject::instance()) {
        return app->levelNumber;
    }
    const GameController* game = GameController::instance();
    return game != nullptr ? game->levelNumber : 0;
}

using ObjectRefs::SetActive;

// Takes a pointer to a member, so the clip is read from the manager only once the manager is known
// to exist; without one nothing plays.
void PlaySound(engine::AudioClipHandle SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->*clip, false);
    }
}

}  // namespace

int PowerupButton::UnlockLevel() const {
    // Ids count from 1 and the table from 0, so id 1 reads entry 0. An id outside the table gives
    // 0.
    if (id < 1 || id > static_cast<int>(Constans::powerupAvailableOnLevel.size())) {
        return 0;
    }
    return Constans::powerupAvailableOnLevel[static_cast<size_t>(id - 1)];
}

bool PowerupButton::UnlockLevelPassed() const {
    const int level = UnlockLevel();
    const auto& stats = ProfileManager::instance().profile.levelStats;
    // The level number indexes the stats directly, so a level beyond the end of the profile's list
    // counts as not passed.
    return level >= 0 && level < static_cast<int>(stats.size()) &&
           stats[static_cast<size_t>(level)].passed;
}

void PowerupButton::Created() {
    if (!pointerArea) {
        pointerArea = GetComponent<engine::PointerArea>();
    }
    // Locked until its powerup is introduced: its level passed, or being played now.
    enabled = UnlockLevelPassed() || PlayedLevel() == UnlockLevel();
    SetActive(lockObject, !enabled);
}

void PowerupButton::Set(int value) {
    count = value;
    // A negative count is treated like 0. The text is emptied whenever the plus sign is on, so the
    // two do not show together.
    const bool none = count <= 0;
    if (engine::TextLabel* text = counterText.get()) {
        text->SetText(none ? std::string() : std::to_string(count));
    }
    if (engine::SpriteRenderer* plus = counterPlus.get()) {
        plus->SetEnabled(none);
    }
}

void PowerupButton::Refresh(int value) {
    // An unlocked button returns here too, without taking the new value; its count changes through
    // Set.
    if (enabled || !UnlockLevelPassed()) {
        return;
    }
    Open(value);
}

void PowerupButton::Open(int value) {
    enabled = true;
    SetActive(lockObject, false);
    Set(value);
}

void PowerupButton::Select() {
    if (!enabled) {
        return;
    }
    // The window learns which powerup it sells before it is switched on. The button stays
    // unpicked, so after a purchase it takes another press to pick the powerup.
    if (count <= 0) {
        if (engine::GameObject* window = buyPowerupsWindow.get()) {
            if (auto* shop = window->GetComponent<WindowBuyPowerupsNew>()) {
                shop->Prepare(id);
            }
            window->SetActive(true);
        }
        PlaySound(&SoundManager::uiButton);
        return;
    }
    // The marker changes at once, while the icon and the count follow over the next frames in
    // ShowSelection.
    selected = true;
    SetActive(marker, true);
    if (GameController* game = GameController::instance()) {
        // Raised only on a real pick, not when the purchase window opens, and Deselect leaves it
        // raised.
        game->tutorialFlag_powerupSelected = true;
    }
    PlaySound(&SoundManager::selectPowerup);
}

void PowerupButton::Deselect() {
    if (!enabled) {
        return;
    }
    selected = false;
    SetActive(marker, false);
}

bool PowerupButton::IsSelected() const {
    return enabled && selected;
}

void PowerupButton::DeselectIfSelected() {
    if (IsSelected()) {
        Deselect();
    }
}

void PowerupButton::StartReminderAnimation() {
    if (engine::Animation* reminder = reminderAnimation.get()) {
        reminder->Play();
    }
}

void PowerupButton::StopReminderAnimation() {
    engine::Animation* reminder = reminderAnimation.get();
    // An animation that is not playing is left alone, so its current pose is not overwritten.
    if (reminder == nullptr || !reminder->isPlaying()) {
        return;
    }
    // Back to the first pose, the button at rest.
    reminder->Stop();
    reminder->Sample(kReminderClip, 0.0f);
}

void PowerupButton::LateUpdate() {
    // A locked button returns before the press rule is stepped, so no press builds up and the
    // selection visuals stay as they are.
    if (!enabled) {
        return;
    }
    const engine::Input& input = engine().input();
    const bool overNow = pointerArea && pointerArea->over();
    // Read once per frame, so the press and the tip check in Released judge the same state.
    const LevelPressGate gate = LevelPressGate::Now();
    // A shown tip does not block the press here; it only matters later, in Released, where it
    // keeps a picked powerup from being let go.
    const bool allowed = overNow && !gate.boardBusy && !gate.windowOpen &&
                         !LevelPressGate::PowerupLocked(id) && gate.levelStarted &&
                         !gate.levelFinished;
    const bool released = input.pointerReleased();
    // Stepped on every frame while unlocked, even when a press is not allowed, so that the rule
    // can follow the pointer; its result is used only on the frame of a release.
    const bool pressed = press.Step(released, input.pointerHeld(), overNow, allowed);
    if (released) {
        Released(pressed, gate.tipShown);
    }
    // Comes after Released, so a pick or a drop made this frame starts to show in the same frame.
    ShowSelection();
}

void PowerupButton::Released(bool pressed, bool tipShown) {
    // A press on a button already picked keeps it picked: it does not toggle, and the return skips
    // the deselection below.
    if (pressed) {
        if (!selected) {
            Select();
        }
        return;
    }
    // A release that ended some other press (the board used the powerup, or the player let
    // go elsewhere) lets the powerup go, unless a tip is showing the player what to do.
    if (selected && !tipShown) {
        Deselect();
    }
}

void PowerupButton::ShowSelection() {
    dPer = selected ? 1.0f : 0.0f;
    // Once the eased value has reached its target, the scale and colours are not written again.
    if (per == dPer) {
        return;
    }
    per = Library::UpdatePer(per, dPer, 0.1f);
    if (engine::GameObject* picture = icon.get()) {
        // The icon grows by up to 40 percent: per 0.5 gives a scale of 1.2 and per 1 gives 1.4.
        picture->transform().SetLocalScale({1.0f + 0.4f * per, 1.0f + 0.4f * per, 1.0f});
    }
    // The count fades out while the powerup is picked.
    const engine::Color faded{1.0f, 1.0f, 1.0f, 1.0f - per};
    // The whole colour is replaced by white with this alpha, so a tint set elsewhere would be
    // lost; per 0.25 leaves an alpha of 0.75.
    for (const auto* picture : {&counterBg, &counterPlus}) {
        if (engine::SpriteRenderer* sprite = picture->get()) {
            sprite->SetColor(faded);
        }
    }
    if (engine::TextLabel* text = counterText.get()) {
        text->SetColor(faded);
    }
}
