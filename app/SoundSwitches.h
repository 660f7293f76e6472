#pragma once

#include <functional>

// The player's sound-effect and music switches as the sound manager reads them: on every call
// and every frame, so that a switch thrown in the settings window counts at once. An empty
// reader counts as switched on.
struct SoundSwitches {
    std::function<bool()> soundEnabled;
    std::function<bool()> musicEnabled;

    // The switches kept in the player's profile.
    static SoundSwitches FromProfile();

    bool SoundOn() const { return !soundEnabled || soundEnabled(); }
    bool MusicOn() const { return !musicEnabled || musicEnabled(); }
};
