// The sync's step late in every frame, and the locks that hold it back.

#include "app/AnalyticsManager.h"
#include "app/FirebaseManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"
#include "engine/core/Engine.h"

namespace {

// How long a failed call holds every further request back.
constexpr double kLockSeconds = 30.0;

double RealTimeSinceStart() {
    return engine::Engine::Get().time().realtimeSinceStartup();
}

}  // namespace

void DatabaseManager::Update() {
    if (mustSaveTransactions) {
        SaveTransactions();
        mustSaveTransactions = false;
    }
    StartSignInWhenIdle();
    if (busy || signingIn || lockedForSession) {
        return;
    }
    // A chain let go by a disconnect or an account switch may still wait for its reply; the
    // next call waits with it, so that the backend never has two at once.
    if (callsInFlight > 0) {
        return;
    }
    if (static_cast<double>(lockedForTime) > RealTimeSinceStart()) {
        return;
    }
    if (!FirebaseManager::instance().ReadyAndAuthenticated()) {
        return;
    }
    if (mustCheckProfileOnServer) {
        SyncLog::Trace("check if valid profile is on server");
        busy = true;
        RequestValidProfile([this](bool result, bool error, int64_t timestamp) {
            RequestValidProfileCallback(result, error, timestamp);
        });
        return;
    }
    if (transactions.IsAnyFieldsToSend()) {
        SyncLog::Trace("there is new fileds to send");
        busy = true;
        RequestValidProfile([this](bool result, bool error, int64_t timestamp) {
            RequestValidProfileBeforeUpdateCallback(result, error, timestamp);
        });
    }
}

void DatabaseManager::LockForTime() {
    lockedForTime = static_cast<float>(RealTimeSinceStart() + kLockSeconds);
}

void DatabaseManager::LockForSession() {
    AnalyticsManager::LogDatabaseSessionLock();
    lockedForSession = true;
}

bool DatabaseManager::RequestCopyOnDisk() {
    const engine::Status durable = SaveTransactionsDurably();
    if (durable) {
        return true;
    }
    // Sent now, a crash before the reply would lose the values or send them twice. The disk
    // gets a while to recover, as the server does after a failed call.
    SyncLog::Error("the queue is not on the disk, so it is not sent now: " + durable.error());
    transactions.RestoreFromRequest();
    SaveTransactions();
    LockForTime();
    EndChain();
    return false;
}

void DatabaseManager::LetChainGo() {
    ++generation;
    busy = false;
    profileDataTemp = nullptr;
    levelsDataTemp = nullptr;
}
