/*
 * Collects the game's change reports in the transactions queue and keeps that queue on disk. A
 * report made while the profile is online changes the queue in memory and sets
 * mustSaveTransactions; the file itself is written by SaveTransactions, which encodes the queue
 * and hands the bytes to a background writer. LoadTransactions brings the queue back at start-up,
 * or begins an empty one. The list layouts in lists_ travel with the queue: they are read with it,
 * refitted at each save and reset with a new queue.
 */
#include "app/sync/DatabaseManager.h"

#include <string>
#include <string_view>
#include <utility>

#include "app/ProfileManager.h"
#include "app/sync/SyncLog.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Log.h"

namespace {

// There is no default case; a value outside the list leaves the switch and is logged as its
// number, so a trace line can still be matched to the type.
std::string NameOf(TQD type) {
    switch (type) {
        case TQD::COINS:
            return "COINS";
        case TQD::MANA:
            return "MANA";
        case TQD::POWERUP1:
            return "POWERUP1";
        case TQD::POWERUP2:
            return "POWERUP2";
        case TQD::POWERUP3:
            return "POWERUP3";
        case TQD::POWERUP4:
            return "POWERUP4";
        case TQD::POWERUP5:
            return "POWERUP5";
        case TQD::REMOVEADS:
            return "REMOVEADS";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::string NameOf(TQP type) {
    switch (type) {
        case TQP::LEVEL:
            return "LEVEL";
        case TQP::MONSTER:
            return "MONSTER";
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::string Joined(std::span<const int32_t> values) {
    std::string text;
    for (const int32_t v : values) {
        // The comma is chosen by whether text already holds something: 3, 5, 8 gives "3,5,8", and
        // an empty span gives the empty text.
        text += (text.empty() ? "" : ",") + std::to_string(v);
    }
    return text;
}

// Read afresh at every report, so going online or offline takes effect with the very next one.
bool ProfileIsOnline() {
    return ProfileManager::instance().profile.onlineProfile;
}

// Brings two kinds of failure, reading the bytes and decoding them, into one error text, so that
// LoadTransactions has a single case to handle.
engine::Result<TransactionsQueueFile> ReadQueueFile(const engine::DataFolder& folder) {
    using Read = engine::Result<TransactionsQueueFile>;
    const engine::Result<engine::Bytes> bytes = folder.Read(TransactionsQueueFile::kFileName);
    if (!bytes) {
        return Read::Fail(bytes.error());
    }
    auto file = TransactionsQueueFile::Read(*bytes);
    if (!file) {
        return Read::Fail(file.error().message);
    }
    return Read::Ok(std::move(file).value());
}

}  // namespace

bool DatabaseManager::logingEnabled = false;

DatabaseManager& DatabaseManager::instance() {
    // The static holds a pointer, so no destructor runs at exit, and the callbacks that capture
    // the manager keep a valid object.
    static DatabaseManager* const manager = new DatabaseManager();
    return *manager;
}

// The pattern of all four reports: leave if offline, change the queue, then mark the file as
// outdated. Only the mark is set here, so several reports in one frame can share a single write. A
// new kind of report must set it too, or its change stays in memory until something else saves.
void DatabaseManager::DeltaEvent(TQD type, int32_t delta) {
    if (!ProfileIsOnline()) {
        return;
    }
    transactions.DeltaEvent(type, delta);
    mustSaveTransactions = true;
    SyncLog::Trace([&] { return "delta event " + NameOf(type) + " " + std::to_string(delta); });
}

void DatabaseManager::ProgressionEvent(TQP type, int32_t value) {
    if (!ProfileIsOnline()) {
        return;
    }
    transactions.ProgressionEvent(type, value);
    mustSaveTransactions = true;
    SyncLog::Trace([&] { return "delta event " + NameOf(type) + " " + std::to_string(value); });
}

void DatabaseManager::DaylyRewardStateEvent(int32_t day, int32_t set, int64_t timestamp,
                                            int64_t resetTimestamp) {
    if (!ProfileIsOnline()) {
        return;
    }
    transactions.DaylyRewardStateEvent(day, set, timestamp, resetTimestamp);
    mustSaveTransactions = true;
    SyncLog::Trace([&] {
        return "dayly reward state event  " + std::to_string(day) + " " + std::to_string(set) +
               " " + std::to_string(timestamp);
    });
}

void DatabaseManager::MissionStateEvent(int32_t missionType, int32_t missionId,
                                        std::span<const int32_t> missionRewardsSets,
                                        std::span<const int32_t> missionTresholds,
                                        int32_t actMissionValue,
                                        engine::DateTime missionEndTimestamp, bool missionSuccess) {
    if (!ProfileIsOnline()) {
        return;
    }
    transactions.MissionStateEvent(missionType, missionId, missionRewardsSets, missionTresholds,
                                   actMissionValue, missionEndTimestamp, missionSuccess);
    mustSaveTransactions = true;
    SyncLog::Trace([&] {
        return "mission state event " + std::to_string(missionType) + " " +
               std::to_string(missionId) + " " + Joined(missionRewardsSets) + " " +
               Joined(missionTresholds) + " " + std::to_string(actMissionValue) + " " +
               missionEndTimestamp.ToString() + " " + (missionSuccess ? "True" : "False");
    });
}

// Works on a copy of the layouts and stores it in lists_ only after the bytes were accepted. If
// encoding or handing over fails, lists_ still describes the last file that was handed over. The
// mustSaveTransactions mark is left alone, so clearing it is up to the caller.
bool DatabaseManager::SaveTransactions() {
    const TransactionsQueueFile::Lists layouts = lists_.ResizedFor(transactions);
    auto bytes = TransactionsQueueFile::Write(transactions, layouts);
    if (!bytes) {
        engine::Log::Error(std::string(SyncLog::kPrefix) +
                           "cannot put the queue into its file form: " + bytes.error().message);
        return false;
    }
    // Accepted here means queued, not written: a true result says nothing yet about the disk.
    // Callers that need that use SaveTransactionsDurably.
    const engine::Status queued = engine::DataFolder::Default().WriteInBackground(
        TransactionsQueueFile::kFileName, std::move(bytes).value(),
        std::string(SyncLog::kPrefix) + "the queue");
    if (!queued) {
        engine::Log::Error(std::string(SyncLog::kPrefix) +
                           "cannot save the queue: " + queued.error());
        return false;
    }
    lists_ = layouts;
    SyncLog::Trace(
        [&] { return "save transactions (" + std::to_string(transactions.timestamp) + ")"; });
    return true;
}

engine::Status DatabaseManager::SaveTransactionsDurably() {
    // The save below writes the whole queue, earlier reports included, so a further write for them
    // would be redundant.
    mustSaveTransactions = false;
    if (!SaveTransactions()) {
        return engine::Status::Fail("the queue could not be handed over for saving");
    }
    // This blocks the calling thread until the writer is done, which is why ordinary reports go
    // through the mark instead.
    return engine::FileWorker::Default().WaitDurable();
}

// The result tells only whether the file was missing. Both a queue that loaded well and an
// unreadable file give false, so it must not be taken as success or failure.
bool DatabaseManager::LoadTransactions() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    folder.RemoveStaleTemporaries(TransactionsQueueFile::kFileName);
    if (!folder.Exists(TransactionsQueueFile::kFileName)) {
        engine::Log::Info(std::string(SyncLog::kPrefix) + "no queue file yet; a new queue begins");
        StartNewQueue();
        return true;
    }
    engine::Result<TransactionsQueueFile> file = ReadQueueFile(folder);
    if (!file) {
        // Starting again empty loses only what the server has not heard of yet; with no
        // timestamp the next check takes the server's profile as it stands.
        engine::Log::Error(std::string(SyncLog::kPrefix) + "the queue file cannot be read (" +
                           file.error() + "); a new queue begins");
        StartNewQueue();
        return false;
    }
    // The queue and its layouts are taken from the same file together; the next save fits those
    // layouts to the queue.
    transactions = std::move(file->queue);
    lists_ = file->lists;
    SyncLog::Trace(
        [&] { return "load transactions (" + std::to_string(transactions.timestamp) + ")"; });
    // The reply to that request can no longer arrive, since its callback ended with the old
    // process. Without the restore the values would stay in the request copy, outside the pending
    // ones.
    if (transactions.AnyTransactionsInRequest()) {
        // The game ended while a request was in flight: its values go out again.
        transactions.RestoreFromRequest();
        // Brings the file in line with the restored queue right away, without waiting for the next
        // report to mark it.
        SaveTransactions();
    }
    return false;
}

// Resets the queue and the layouts together, so that layouts of an earlier file are not applied to
// the empty queue. The save's result is not needed: the game goes on with the queue in memory, and
// SaveTransactions logs a failure itself.
void DatabaseManager::StartNewQueue() {
    transactions = TransactionsQueue();
    lists_ = {};
    SaveTransactions();
}
