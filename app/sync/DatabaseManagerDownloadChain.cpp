// Chain C, the download: the server's profile is folded into the device's. Values still
// pending go up first, and the merge adds them to what was downloaded, which does not hold
// them yet.

#include <array>
#include <optional>

#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"

void DatabaseManager::DownloadProfileCallback(bool error, const nlohmann::json& profileData,
                                              const nlohmann::json& levelsData, int64_t timestamp) {
    if (error) {
        // mustCheckProfileOnServer stays set: the next unlocked step checks again.
        SyncLog::Trace("error33");
        EndChain();
        return;
    }
    SyncLog::Trace("profile downloading success");
    if (transactions.IsAnyFieldsToSend()) {
        SyncLog::Trace("but must send transactions before merge");
        transactions.MoveToRequest();
        if (!RequestCopyOnDisk()) {
            return;
        }
        profileDataTemp = profileData;
        levelsDataTemp = levelsData;
        UpdateProfile(
            [this, timestamp](bool failed, int64_t stamp, std::optional<int64_t> previous) {
                BeforeMergeUpdateProfileCallback(failed, stamp, previous, timestamp);
            });
        return;
    }
    SyncLog::Trace("can merge whithout send transactions");
    MergeProfile(profileData, levelsData, 0, 0, std::nullopt);
    transactions.timestamp = timestamp;
    SaveTransactions();
    switchToAnotherProfile = false;
    mustCheckProfileOnServer = false;
    EndChain();
}

void DatabaseManager::BeforeMergeUpdateProfileCallback(bool error, int64_t timestamp,
                                                       std::optional<int64_t> previous,
                                                       int64_t downloaded) {
    if (error) {
        // Nothing is merged; the check repeats, and so does the download.
        SyncLog::Trace("error55");
        transactions.RestoreFromRequest();
        SaveTransactions();
    } else {
        SyncLog::Trace("updateing part of profile before success");
        const TransactionsQueue& sent = transactions;
        MergeProfile(profileDataTemp, levelsDataTemp, sent.coinsInRequest, sent.manaInRequest,
                     std::array<int32_t, 5>{sent.powerup1InRequest, sent.powerup2InRequest,
                                            sent.powerup3InRequest, sent.powerup4InRequest,
                                            sent.powerup5InRequest});
        transactions.ClearRequest();
        switchToAnotherProfile = false;
        if (ChangedMeanwhile(previous, downloaded)) {
            // The download is already older than the record our deltas joined: it comes down
            // again, with nothing left to send, before the device takes the record's stamp.
            SyncLog::Trace("profile on server changed while updateing, must download it");
            transactions.timestamp = downloaded;
            mustCheckProfileOnServer = true;
        } else {
            transactions.timestamp = timestamp;
            mustCheckProfileOnServer = false;
        }
        SaveTransactions();
    }
    profileDataTemp = nullptr;
    levelsDataTemp = nullptr;
    EndChain();
}
