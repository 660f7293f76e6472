// The four cloud functions: each call carries its chain's generation, and each reply is judged
// the same way before its chain goes on: a cancelled call takes no lock, a faulted one holds
// the sync back for 30 s, and a reply that does not read holds it back for the rest of the run.

#include <string>
#include <utility>

#include "app/ProfileManager.h"
#include "app/sync/CloudReplies.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/SyncLog.h"
#include "services/ServiceHub.h"
#include "services/backend/BackendService.h"

using services::backend::CallStatus;
using services::backend::FunctionResult;

// What a function's failures are logged as.
struct DatabaseManager::CallTexts {
    // Logged as it stands, while the two texts below get the error appended and therefore end in
    // ": ".
    const char* canceled;
    const char* faulted;
    const char* invalid;
};

// Common path of all four functions. The handler runs only for a reply of the current generation;
// for an older one it is not called at all, so a caller must not count on its callback to clean up
// after a disconnect or an account switch.
void DatabaseManager::Call(const std::string& name, const nlohmann::json& data,
                           std::function<void(const FunctionResult&)> handle) {
    const uint64_t chainGeneration = generation;
    // Counted before the call goes out, so the count is right even if the reply were delivered
    // from inside CallFunction.
    ++callsInFlight;
    services::ServiceHub::Backend().CallFunction(
        name, data, [this, chainGeneration, handle = std::move(handle)](FunctionResult result) {
            if (callsInFlight > 0) {
                // Done before the generation test, because a dropped reply has ended its call too.
                // Otherwise the count would stay above 0 and the per-frame step would start
                // nothing more. It also comes before the handler, which may start the chain's next
                // call.
                --callsInFlight;
            }
            // Example: a call started in generation 4 is answered after a disconnect made it 5.
            // The reply is dropped before its status is looked at, so even a fault in it sets no
            // lock.
            if (chainGeneration != generation) {
                SyncLog::Trace("a reply for a profile no longer synced is dropped");
                return;
            }
            handle(result);
        });
}

// Takes the lock and writes the log line itself, so on false the caller only has to report the
// error to its callback. True says nothing about the content, which the CloudReplies readers check
// next.
bool DatabaseManager::Completed(const FunctionResult& result, const CallTexts& texts) {
    switch (result.status) {
        case CallStatus::Completed:
            return true;
        case CallStatus::Cancelled:
            SyncLog::Trace(texts.canceled);
            return false;
        case CallStatus::Faulted:
            // A reply that arrived but could not be read is reported as a fault too. It is picked
            // out here because trying again in 30 s is meant for calls that failed, not for
            // answers that make no sense.
            if (result.unreadable) {
                Unreadable(texts, result.error);
                return false;
            }
            LockForTime();
            SyncLog::Trace([&] { return texts.faulted + result.error; });
            return false;
    }
    // Reached only by a status outside the three cases; it counts as a failure but sets no lock.
    return false;
}

void DatabaseManager::Unreadable(const CallTexts& texts, const std::string& why) {
    LockForSession();
    SyncLog::Trace([&] { return texts.invalid + why; });
}

void DatabaseManager::RequestValidProfile(ValidProfileCallback callback) {
    // Static because the reply handler uses these texts after this function has returned; it also
    // lets the lambda name them without a capture. The same holds in the three functions below.
    static constexpr CallTexts kTexts{
        "RequestValidProfile task canceled",
        "RequestValidProfile task faulted: ", "RequestValidProfile result invalid data: "};
    Call("IsValidProfile", nullptr,
         [this, callback = std::move(callback)](const FunctionResult& result) {
             if (!Completed(result, kTexts)) {
                 // With error true the other two values are only fillers: the false does not mean
                 // that the server has no profile.
                 callback(false, true, 0);
                 return;
             }
             const auto reply = CloudReplies::ReadValidProfile(result.result);
             if (!reply) {
                 Unreadable(kTexts, reply.error());
                 callback(false, true, 0);
                 return;
             }
             callback(reply->isValidProfile, false, reply->saveTimestamp);
         });
}

void DatabaseManager::UploadWholeProfile(SavedCallback callback) {
    static constexpr CallTexts kTexts{"error when uploading whole profile - task canceled",
                                      "error when uploading whole profile - task faulted: ",
                                      "error when uploading whole profile - invalid data: "};
    // The profile is put into JSON here, before the call. What changes while the call is under way
    // is not part of this upload.
    Call("AddNewProfile", BuildNewProfileStruct(ProfileManager::instance().profile),
         [this, callback = std::move(callback)](const FunctionResult& result) {
             if (!Completed(result, kTexts)) {
                 callback(true, 0);
                 return;
             }
             const auto stamp = CloudReplies::ReadSaved(result.result);
             if (!stamp) {
                 Unreadable(kTexts, stamp.error());
                 callback(true, 0);
                 return;
             }
             callback(false, *stamp);
         });
}

void DatabaseManager::UpdateProfile(UpdatedCallback callback) {
    static constexpr CallTexts kTexts{
        "error when update profile - task canceled",
        "error when update profile - task faulted: ", "error when update profile - invalid data: "};
    // Built from the queue's request copy, so the pending values must have been moved there
    // beforehand. The same object is traced and sent, which keeps the log true to the request.
    const nlohmann::json argument =
        BuildUpdateStruct(transactions, ProfileManager::instance().profile);
    SyncLog::Trace([&] { return argument.dump(); });
    Call("UpdateProfile", argument,
         [this, callback = std::move(callback)](const FunctionResult& result) {
             if (!Completed(result, kTexts)) {
                 callback(true, 0, std::nullopt);
                 return;
             }
             const auto updated = CloudReplies::ReadUpdated(result.result);
             if (!updated) {
                 Unreadable(kTexts, updated.error());
                 callback(true, 0, std::nullopt);
                 return;
             }
             // The previous stamp stays empty when the reply does not carry it, which differs from
             // a stamp of 0.
             callback(false, updated->saveTimestamp, updated->previousSaveTimestamp);
         });
}

void DatabaseManager::DownloadProfile(DownloadCallback callback) {
    static constexpr CallTexts kTexts{"error when download profile - task canceled",
                                      "error when download profile - task faulted: ",
                                      "error when download profile - invalid data: "};
    Call("DownloadProfile", nullptr,
         [this, callback = std::move(callback)](const FunctionResult& result) {
             // A null value for the callback's two reference parameters when there is no download
             // to pass on.
             const nlohmann::json none;
             if (!Completed(result, kTexts)) {
                 callback(true, none, none, 0);
                 return;
             }
             const auto reply = CloudReplies::ReadDownload(result.result);
             if (!reply) {
                 Unreadable(kTexts, reply.error());
                 callback(true, none, none, 0);
                 return;
             }
             // Both dictionaries are passed by reference into this local reply and end with it. A
             // callback that needs them later, for instance across an update sent before the
             // merge, has to copy them.
             callback(false, reply->profileData, reply->levelsData, reply->saveTimestamp);
         });
}
