#pragma once

#include <gtest/gtest.h>

#include "app/ProfileManager.h"

// Level 1's tips lock all but two of its cells and darken the screen around them. The shots of
// the level's board, its panels and its arrival are of a player who has been through them: the
// profile in the test's data folder, which the game the test starts reads, and in memory, which
// a rehearsal in the test's own process plays with, no longer shows them. Make it once the
// test's data folder exists; it forgets the profile when it goes.
class TipsOfLevelOneSeen {
public:
    TipsOfLevelOneSeen() {
        ProfileManager& profiles = ProfileManager::instance();
        profiles.ClearProfile();
        profiles.profile.lockTutorialForLevels = {1};
        EXPECT_TRUE(profiles.SaveDurably()) << "the profile is not in the data folder";
    }
    ~TipsOfLevelOneSeen() { ProfileManager::instance().ClearProfile(); }
    TipsOfLevelOneSeen(const TipsOfLevelOneSeen&) = delete;
    TipsOfLevelOneSeen& operator=(const TipsOfLevelOneSeen&) = delete;
};
