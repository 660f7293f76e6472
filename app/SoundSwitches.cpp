/*
 * The lambdas capture nothing and look the profile up at each call.
 */
#include "app/SoundSwitches.h"

#include "app/ProfileManager.h"

SoundSwitches SoundSwitches::FromProfile() {
    return {[] { return ProfileManager::instance().profile.soundEnabled; },
            [] { return ProfileManager::instance().profile.musicEnabled; }};
}
