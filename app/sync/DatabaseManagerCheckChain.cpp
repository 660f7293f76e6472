// Chain A, the check: does the server hold this player's profile, and is it newer than the
// device's? Without one the whole profile goes up; newer (or another account's) it comes down
// and is merged (chain C).

#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"

void DatabaseManager::RequestValidProfileCallback(bool result, bool error, int64_t timestamp) {
    if (error) {
        // The flags stay, so the next step that no lock holds back checks again.
        SyncLog::Trace("error12");
        EndChain();
        return;
    }
    if (!result) {
        SyncLog::Trace("there is no valid profile on server; upload whole profile");
        // The whole profile holds every pending value already: they travel as its request
        // copy, so that they are not sent again as deltas once it is stored.
        transactions.MoveToRequest();
        if (!RequestCopyOnDisk()) {
            return;
        }
        UploadWholeProfile(
            [this](bool failed, int64_t stamp) { UploadWholeProfileCallback(failed, stamp); });
        return;
    }
    SyncLog::Trace("valid profile found on server");
    if (transactions.timestamp < timestamp || switchToAnotherProfile) {
        SyncLog::Trace("profile on server is newer than on device");
        DownloadProfile([this](bool failed, const nlohmann::json& profileData,
                               const nlohmann::json& levelsData, int64_t stamp) {
            DownloadProfileCallback(failed, profileData, levelsData, stamp);
        });
        return;
    }
    SyncLog::Trace("profile on server older on equal than on device, nothing to do");
    switchToAnotherProfile = false;
    mustCheckProfileOnServer = false;
    EndChain();
}

void DatabaseManager::UploadWholeProfileCallback(bool error, int64_t timestamp) {
    if (error) {
        SyncLog::Trace("error11");
        transactions.RestoreFromRequest();
        SaveTransactions();
        EndChain();
        return;
    }
    SyncLog::Trace("uploading whole profile success");
    transactions.timestamp = timestamp;
    transactions.ClearRequest();
    SaveTransactions();
    mustCheckProfileOnServer = false;
    switchToAnotherProfile = false;
    EndChain();
}
