// Chain B, the update: the pending values go up as deltas, once the check before it has shown
// that the server holds nothing the device has not merged.

#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"

void DatabaseManager::RequestValidProfileBeforeUpdateCallback(bool result, bool error,
                                                              int64_t timestamp) {
    if (error) {
        SyncLog::Trace("error44");
        EndChain();
        return;
    }
    if (!result) {
        // The check chain uploads the whole profile, pending values and all.
        EndChain();
        mustCheckProfileOnServer = true;
        return;
    }
    if (transactions.timestamp >= timestamp) {
        transactions.MoveToRequest();
        if (!RequestCopyOnDisk()) {
            return;
        }
        UpdateProfile([this](bool failed, int64_t stamp) { UpdateProfileCallback(failed, stamp); });
        return;
    }
    // Deltas sent now would be added to values the device has not seen; the server's come down
    // first, and the deltas go up with that download.
    SyncLog::Trace(
        "profile on server is newer than on device must download before send transactions");
    EndChain();
    mustCheckProfileOnServer = true;
}

void DatabaseManager::UpdateProfileCallback(bool error, int64_t timestamp) {
    if (error) {
        SyncLog::Trace("error22");
        transactions.RestoreFromRequest();
    } else {
        SyncLog::Trace("updateing part of profile success");
        transactions.timestamp = timestamp;
        transactions.ClearRequest();
    }
    SaveTransactions();
    EndChain();
}
