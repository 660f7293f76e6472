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
        UpdateProfile([this](bool failed, int64_t stamp, std::optional<int64_t> previous) {
            UpdateProfileCallback(failed, stamp, previous);
        });
        return;
    }
    // Deltas sent now would be added to values the device has not seen; the server's come down
    // first, and the deltas go up with that download.
    SyncLog::Trace(
        "profile on server is newer than on device must download before send transactions");
    EndChain();
    mustCheckProfileOnServer = true;
}

bool DatabaseManager::ChangedMeanwhile(std::optional<int64_t> previous, int64_t known) {
    return previous.has_value() && *previous != known;
}

void DatabaseManager::UpdateProfileCallback(bool error, int64_t timestamp,
                                            std::optional<int64_t> previous) {
    if (error) {
        SyncLog::Trace("error22");
        transactions.RestoreFromRequest();
    } else {
        SyncLog::Trace("updateing part of profile success");
        transactions.ClearRequest();
        if (ChangedMeanwhile(previous, transactions.timestamp)) {
            // Another device stored a change between the check and this update. Taking the new
            // stamp would tell every later check that the device is up to date; keeping the old
            // one has the next check download the record, which holds that change and ours.
            SyncLog::Trace("profile on server changed while updateing, must download it");
            mustCheckProfileOnServer = true;
        } else {
            transactions.timestamp = timestamp;
        }
    }
    SaveTransactions();
    EndChain();
}
