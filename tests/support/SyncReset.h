#pragma once

#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueue.h"

namespace testing_support {

// The sync manager as a new run makes it (but for its generation), over the test's own data folder
// (make the engine::TempDataFolder first): every flag as at creation and a new empty queue, saved.
// The manager lives for the whole process, so tests that report to it start with this.
inline void ResetSyncManager() {
    DatabaseManager& sync = DatabaseManager::instance();
    sync.busy = false;
    sync.mustCheckProfileOnServer = true;
    sync.switchToAnotherProfile = false;
    sync.profileDataTemp = nullptr;
    sync.levelsDataTemp = nullptr;
    sync.lockedForSession = false;
    sync.lockedForTime = -1.0f;
    sync.signingIn = false;
    sync.callsInFlight = 0;
    // Replies of calls a test left unanswered belong to the generation before.
    ++sync.generation;
    sync.LoadTransactions();
    sync.mustSaveTransactions = false;
}

}  // namespace testing_support
