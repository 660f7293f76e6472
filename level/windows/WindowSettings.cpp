/*
 * Shows the profile's sound and music settings on two toggles and writes the player's changes
 * back. Created looks the toggles up, OnEnable copies the profile into them with their listeners
 * detached, and ToggleChanged carries the values the other way and saves. The quit path asks the
 * game controller whether a first move was made, and either loads the map scene or switches on the
 * give-up window and closes this one.
 */
#include "level/windows/WindowSettings.h"

#include <utility>

#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/GameController.h"

namespace {

engine::ui::Toggle* ToggleOf(const engine::Ref<engine::GameObject>& object) {
    return object.get() != nullptr ? object->GetComponent<engine::ui::Toggle>() : nullptr;
}

void PlayClick() {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

}  // namespace

void WindowSettings::Created() {
    soundToggle = ToggleOf(soundToggleGO);
    musicToggle = ToggleOf(musicToggleGO);
}

void WindowSettings::OnEnable() {
    if (engine::ui::Text* header = headerText.get()) {
        const LocalizationManager* texts = LocalizationManager::instance();
        const GameController* game = GameController::instance();
        const std::string level = texts != nullptr ? texts->LocalizeString("Level") : "Level";
        header->SetText("<b>" + level + " " +
                        std::to_string(game != nullptr ? game->levelNumber : 0) + "</b>");
    }
    const Profile& profile = ProfileManager::instance().profile;
    if (engine::ui::Toggle* sound = soundToggle.get()) {
        SetToggleValue(*sound, profile.soundEnabled);
    }
    if (engine::ui::Toggle* music = musicToggle.get()) {
        SetToggleValue(*music, profile.musicEnabled);
    }
    engine::ui::Window::OnEnable();
}

void WindowSettings::SetToggleValue(engine::ui::Toggle& toggle, bool value) {
    // The second swap puts the toggle's own event back, so the two must stay a pair around
    // SetIsOn. Left attached, ToggleChanged could run when OnEnable has set only the sound toggle,
    // and store the music toggle's outdated value.
    std::swap(toggle.onValueChanged(), emptyToggleEvent);
    toggle.SetIsOn(value);
    std::swap(toggle.onValueChanged(), emptyToggleEvent);
}

// The switches follow the player's hand even while the window fades out, so the profile
// follows them then too.
void WindowSettings::ToggleChanged() {
    // A missing toggle leaves its profile value as it was.
    ProfileManager& profiles = ProfileManager::instance();
    if (const engine::ui::Toggle* sound = soundToggle.get()) {
        profiles.profile.soundEnabled = sound->isOn();
    }
    if (const engine::ui::Toggle* music = musicToggle.get()) {
        profiles.profile.musicEnabled = music->isOn();
    }
    profiles.Save();
    PlayClick();
}

void WindowSettings::QuitLevelClicked() {
    if (closeing) {
        return;
    }
    PlayClick();
    const GameController* game = GameController::instance();
    // No controller counts as no move made.
    if (game == nullptr || !game->WasFirstMove()) {
        // Nothing is spent yet: no attempt, no life, nothing saved. The window stays on screen
        // until the curtain has covered it.
        if (Fader* curtain = Fader::instance()) {
            curtain->LoadScene(kMapScene);
        }
        return;
    }
    if (engine::GameObject* giveUp = giveUpWindow.get()) {
        giveUp->SetActive(true);
    }
    Close();
}

void WindowSettings::CloseClicked() {
    // A tap on a window already closing is dropped, so it neither closes nor clicks twice.
    if (closeing) {
        return;
    }
    Close();
    PlayClick();
}
