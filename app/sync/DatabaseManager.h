#pragma once

#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "app/sync/TQD.h"
#include "app/sync/TQP.h"
#include "app/sync/TransactionsQueue.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/io/Result.h"
#include "engine/time/DateTime.h"

// Keeps the player's profile on the device and the one on the cloud backend in step. Every
// part of the game that changes synced state (coins, mana, powerups, ad removal, level results,
// the defeated map monster, the daily-reward calendar, the mission) reports the change here,
// after changing and saving the profile itself; the reports collect in `transactions`, which
// is saved to "/transactions1.dat" late in the frame, so that what the server has not heard of
// survives a restart. The application object calls Update late in every frame.
//
// Made on first use and never destroyed. Main thread only.
class DatabaseManager {
public:
    static DatabaseManager& instance();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // Switches the "DatabaseManager: " lines of the log; nothing sets it.
    static bool logingEnabled;

    // A request chain or a sign-in is running: the step starts nothing.
    bool busy = false;
    // The next chain checks the profile on the server first.
    bool mustCheckProfileOnServer = true;
    // The signed-in account changed: the next check downloads and merges the server's profile
    // whatever the timestamps say.
    bool switchToAnotherProfile = false;
    // The queue file must be rewritten at the next step.
    bool mustSaveTransactions = false;
    // The downloaded "profileData" and "levelsData", held while pending values go up before a
    // merge; null while none is held.
    nlohmann::json profileDataTemp;
    nlohmann::json levelsDataTemp;
    TransactionsQueue transactions;
    // No chain starts again until the game is started again.
    bool lockedForSession = false;
    // No chain starts while the real time since start, in seconds, is below this.
    float lockedForTime = -1.0f;

    // The late per-frame step: rewrites the queue file when a report marked it, then, unless
    // locked, goes on to the exchange with the server.
    void Update();
    // Holds every request back for 30 s of real time, after a call that failed.
    void LockForTime();
    // Holds every request back for the rest of the run, after a reply that made no sense.
    void LockForSession();

    // The reports. While the profile is not online they do nothing at all: what changes
    // offline reaches the server only inside a whole-profile upload.
    void DeltaEvent(TQD type, int32_t delta);
    void ProgressionEvent(TQP type, int32_t value);
    // `timestamp` and `resetTimestamp` are date-time ticks.
    void DaylyRewardStateEvent(int32_t day, int32_t set, int64_t timestamp, int64_t resetTimestamp);
    void MissionStateEvent(int32_t missionType, int32_t missionId,
                           std::span<const int32_t> missionRewardsSets,
                           std::span<const int32_t> missionTresholds, int32_t actMissionValue,
                           engine::DateTime missionEndTimestamp, bool missionSuccess);

    // Replaces the queue file with `transactions`, whole: the queue is put into its file form
    // now and written off the frame by the file worker (engine::FileWorker). True when it was
    // handed over; on a failure here it logs why and returns false. A write that fails later is
    // logged and tried again by the next save or the next durability barrier.
    bool SaveTransactions();
    // SaveTransactions, then the durability barrier (which clears the mark): returns once the
    // queue and every state file handed over before it are on the disk, or with why not. The
    // sync driver calls it after moving the pending values into the request copy and before
    // the request goes out.
    engine::Status SaveTransactionsDurably();
    // Reads the queue file into `transactions`, once at start-up; true when there was none.
    // The temporaries of writes killed midway are removed first.
    // A request that was in flight when the game ended goes back among the pending values
    // and is saved so at once, to be sent again. A missing file and one that cannot be read
    // both start a new empty queue, saved at once; an unreadable one is logged as an error
    // (its pending values are lost, and with no timestamp the next check downloads the
    // server's profile).
    bool LoadTransactions();

private:
    DatabaseManager() = default;

    void StartNewQueue();

    // How the queue's lists were stored in the file last read or written.
    TransactionsQueueFile::Lists lists_;
};
