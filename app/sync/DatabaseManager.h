#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sync/TQD.h"
#include "app/sync/TQP.h"
#include "app/sync/TransactionsQueue.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/io/Result.h"
#include "engine/time/DateTime.h"

struct Profile;

namespace services::backend {
struct FunctionResult;
struct SignInResult;
}  // namespace services::backend

// Keeps the player's profile on the device and the one on the cloud backend in step. Every
// part of the game that changes synced state (coins, mana, powerups, ad removal, level results,
// the defeated map monster, the daily-reward calendar, the mission) reports the change here,
// after changing and saving the profile itself; the reports collect in `transactions`, which
// is saved to "/transactions1.dat" late in the frame, so that what the server has not heard of
// survives a restart. The application object calls Update late in every frame.
//
// The exchange with the server runs in request chains, one at a time: calls of the backend's
// functions "IsValidProfile", "AddNewProfile", "UpdateProfile" and "DownloadProfile", each
// started from the reply of the one before, while the backend client is ready and a backend
// user is signed in. The server's "saveTimestamp" decides the direction: above the queue's
// `timestamp`, the server holds changes the device has not merged yet.
//
//   A, the check (mustCheckProfileOnServer): no profile on the server: the whole one goes up;
//      the server newer, or another account signed in: download and merge (chain C).
//   B, the update (pending values): the server not newer: the pending values go up as deltas;
//      newer: the check runs next, so that the server's changes come down first.
//   C, the download: with pending values they go up first and the merge adds them to what was
//      downloaded; without, the download is merged as it is.
//
// Only one call is ever in flight: a chain's next call starts from its predecessor's reply,
// nothing starts while one waits, and a sign-in waits for the chain before it to end. A
// disconnect or a switch to another account starts a new generation: the replies of a chain
// of an older generation, whose queue was emptied under it, change nothing.
//
// Made on first use and never destroyed. Main thread only.
class DatabaseManager {
public:
    static DatabaseManager& instance();

    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // Switches the "DatabaseManager: " lines of the log; nothing sets it.
    static bool logingEnabled;

    // A request chain is running: the step starts nothing, and a sign-in waits.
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
    // A sign-in was asked for and has not ended: no chain starts. It is a flag of its own so
    // that a sign-in never clears the `busy` of a chain still waiting for its reply.
    bool signingIn = false;
    // Backend calls (sign-in included) started and not answered yet; the step starts nothing
    // while one is out, so at most one is ever in flight.
    int callsInFlight = 0;
    // Advanced by a disconnect and by a switch to another account; each call remembers the
    // generation it was started in, and a reply of an older one is dropped.
    uint64_t generation = 0;

    // The late per-frame step: rewrites the queue file when a report marked it, then, unless
    // locked, goes on to the exchange with the server.
    void Update();
    // Holds every request back for 30 s of real time, after a call that failed.
    void LockForTime();
    // Holds every request back for the rest of the run, after a reply that made no sense.
    void LockForSession();

    // --- Request chains (each starter calls its function and hands the reply over) ------------
    using ValidProfileCallback = std::function<void(bool result, bool error, int64_t timestamp)>;
    using SavedCallback = std::function<void(bool error, int64_t timestamp)>;
    // `previous`: the stamp the server's record had just before this update, when it says.
    using UpdatedCallback =
        std::function<void(bool error, int64_t timestamp, std::optional<int64_t> previous)>;
    using DownloadCallback =
        std::function<void(bool error, const nlohmann::json& profileData,
                           const nlohmann::json& levelsData, int64_t timestamp)>;
    void RequestValidProfile(ValidProfileCallback callback);
    // "AddNewProfile" with the whole profile.
    void UploadWholeProfile(SavedCallback callback);
    // "UpdateProfile" with the request copy.
    void UpdateProfile(UpdatedCallback callback);
    void DownloadProfile(DownloadCallback callback);

    // Chain A.
    void RequestValidProfileCallback(bool result, bool error, int64_t timestamp);
    void UploadWholeProfileCallback(bool error, int64_t timestamp);
    // Chain B.
    void RequestValidProfileBeforeUpdateCallback(bool result, bool error, int64_t timestamp);
    void UpdateProfileCallback(bool error, int64_t timestamp, std::optional<int64_t> previous);
    // Chain C.
    void DownloadProfileCallback(bool error, const nlohmann::json& profileData,
                                 const nlohmann::json& levelsData, int64_t timestamp);
    // `downloaded`: the stamp of the profile the chain downloaded.
    void BeforeMergeUpdateProfileCallback(bool error, int64_t timestamp,
                                          std::optional<int64_t> previous, int64_t downloaded);
    // True when the server's record moved on between the stamp the device had (`known`) and
    // this update: another device's change came in between, which the device has not seen.
    static bool ChangedMeanwhile(std::optional<int64_t> previous, int64_t known);

    // Folds the server's profile (the "DownloadProfile" dictionaries) into the device's, saves
    // it and tells the running scene what changed. `transactionsCoins`, `transactionsMana` and
    // `transactionsPowerup` are the deltas of the update accepted right before, which the
    // download does not hold yet (0, 0 and none without one); the values still pending are
    // added as well, since the server has not heard of them either.
    void MergeProfile(const nlohmann::json& profileData, const nlohmann::json& levelsData,
                      int32_t transactionsCoins, int32_t transactionsMana,
                      const std::optional<std::array<int32_t, 5>>& transactionsPowerup);

    // --- Function arguments --------------------------------------------------------------
    // The whole "profileData" of `profile`.
    static nlohmann::json BuildProfileStruct(const Profile& profile);
    // The whole "levelsData": every level passed or tried, keyed "L_" + number.
    static nlohmann::json BuildLevelsStruct(const Profile& profile);
    // The "UpdateProfile" argument: the request copy of `queue` as deltas, its levels from
    // `profile` keyed by the bare number, and the highest passed level.
    static nlohmann::json BuildUpdateStruct(const TransactionsQueue& queue, const Profile& profile);
    // The "AddNewProfile" argument: "userData", and the whole profile and levels.
    static nlohmann::json BuildNewProfileStruct(const Profile& profile);

    // --- Lenient readers of a downloaded dictionary (nothing: missing, or of no use) ----------
    // A number (a fraction rounds to the nearest, halves to even) or a text holding a decimal
    // integer, that fits; null gives 0.
    static std::optional<int32_t> DictionaryObjectToInt(const nlohmann::json& dictionary,
                                                        const std::string& key);
    static std::optional<int64_t> DictionaryObjectToLong(const nlohmann::json& dictionary,
                                                         const std::string& key);
    // A boolean, a number (non-zero is true) or a text "true"/"false" in any case; null gives
    // false.
    static std::optional<bool> DictionaryObjectToBool(const nlohmann::json& dictionary,
                                                      const std::string& key);
    // A text as it is, a number as its decimal text, a boolean as "True"/"False"; null gives
    // the empty text.
    static std::optional<std::string> DictionaryObjectToString(const nlohmann::json& dictionary,
                                                               const std::string& key);
    // The value when it is a dictionary; null otherwise.
    static const nlohmann::json* DictionaryObjectToDictionary(const nlohmann::json& dictionary,
                                                              const std::string& key);

    // --- Sign-in -------------------------------------------------------------------------
    // `error` true when the sign-in did not succeed.
    using Callback = std::function<void(bool error)>;
    // Signs the backend user in with the social network's current access token, once no
    // chain is running (none starts meanwhile), and records the identity on success.
    void AuthenticateWithFacebook(Callback callback);
    // Providers the game does not offer: an error at once.
    void AuthenticateWithApple(const std::string& clientId, const std::string& userId,
                               const std::string& authorizationCode, Callback callback);
    void AuthenticateWithGoogle(const std::string& authCode, const std::string& displayName,
                                const std::string& redirectUri, const std::string& userId,
                                Callback callback);
    // Makes the profile the backend user's: online, with that id. Another account than the one
    // the profile was online with empties the queue and has the next check replace the level
    // progress with the server's; an offline profile keeps its own, merged at the next check.
    void ProcessAuthentication(const std::string& userId);
    // Signs out and takes the profile offline, with an empty queue and no timestamp; a chain
    // still waiting for its reply is let go.
    void Disconnect();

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

    // How a reply of one function is judged and what its failures are logged as.
    struct CallTexts;
    // Calls `name` for the current generation; `handle` gets the reply unless a disconnect or
    // an account switch came in between.
    void Call(const std::string& name, const nlohmann::json& data,
              std::function<void(const services::backend::FunctionResult&)> handle);
    // The failure part of every reply: a cancel takes no lock, a fault locks for a while, an
    // unreadable reply for the run. True when the reply completed (its shape still to check).
    bool Completed(const services::backend::FunctionResult& result, const CallTexts& texts);
    // A reply that completed but does not read: locked for the run.
    void Unreadable(const CallTexts& texts, const std::string& why);
    // After MoveToRequest: the queue must be on the disk before its request copy is sent.
    // When it cannot be, the values go back among the pending ones, the chain ends and the
    // sync waits a while; false then.
    bool RequestCopyOnDisk();
    // The chain that ran ends here.
    void EndChain() { busy = false; }
    // A disconnect or an account switch: a new generation, so that the replies of the chain
    // under way change nothing, and the driver is free for the next one at once.
    void LetChainGo();
    void StartSignInWhenIdle();
    void SignInReplied(const services::backend::SignInResult& result);

    void StartNewQueue();

    Callback signInCallback_;
    bool signInStarted_ = false;

    // How the queue's lists were stored in the file last read or written.
    TransactionsQueueFile::Lists lists_;
};
