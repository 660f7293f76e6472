#pragma once

#include "app/AnalyticsProfileManager.h"
#include "app/DevToDevPersistenceObject.h"
#include "app/FirebaseManager.h"
#include "app/Fader.h"
#include "app/FurtherAnalyticsObject.h"
#include "app/ProfileManager.h"
#include "app/store/IAPManager.h"
#include "app/store/SpecialOffersManager.h"
#include "level/LevelManager.h"
#include "meta/MissionsManager.h"
#include "tests/support/SyncReset.h"

namespace testing_support {

// What a new process starts with, for the tests that start the game's application object or
// its curtains: the first curtain not yet shown, no analytics service started, a new player
// profile and analytics record in memory, no difficulty table and no mission files, no special
// offers and no store manager (the start-up makes one with the store then in the hub), the
// backend client not started, and the sync manager as new.
// Make the engine::TempDataFolder and the engine first (the profile takes the engine's wall
// clock, the sync manager saves its new queue into the folder).
inline void ResetApplicationState() {
    Fader::firstRun = true;
    FurtherAnalyticsObject::wasStarted = false;
    DevToDevPersistenceObject::wasInitialized = false;
    ProfileManager::instance().ClearProfile();
    AnalyticsProfileManager::instance().profile = AnalyticsProfile();
    LevelManager::difficultyStats.clear();
    MissionsManager::missionsList = MissionsList();
    MissionsManager::rewardsList = RewardsSetsList();
    SpecialOffersManager::offersList = SpecialOffersList();
    IAPManager::Reset();
    FirebaseManager::instance().SetForTests(false, false);
    ResetSyncManager();
}

}  // namespace testing_support
