#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/CallbackQueue.h"
#include "services/backend/BackendService.h"
#include "services/backend/FakeProfileServer.h"

namespace services::backend {

// A backend a test scripts. Out of the box it behaves as our own server would: the dependency
// check succeeds, a sign-in with any access token signs in the user set by SignInAs, and the
// four functions are answered by its FakeProfileServer. Scripts then bend single calls: by
// name (a function's, or kSignIn), in order, each script step used by one call:
//
//     FakeBackendService backend;
//     backend.SignInAs({"uid-ann", "Ann"});
//     backend.FaultNext("UpdateProfile");                 // a connection error
//     backend.ReplyNext("IsValidProfile", {{"isValidProfile", true}, {"saveTimestamp", "7"}});
//     backend.HoldNext("UpdateProfile");                  // stored; the reply waits
//     backend.server().Handle("UpdateProfile", ..., "uid-ann");  // another device meanwhile
//     backend.ReleaseHeld();
//
// Hold and Drop still let the server handle the call, as a real one has by the time a reply is
// late or lost: a dropped reply is a device killed before it came (the protocol then sends
// those deltas twice). Like the real client it calls back on the engine's main thread in a
// later frame (step the runner), and it forgets a waiting reply when it goes.
//
// It watches the game's side of the bargain too: every call that starts while another one
// (sign-in included) still waits for its reply is recorded in overlaps(), and it records each
// call with its argument and who made it.
class FakeBackendService final : public BackendService {
public:
    // The script name of the sign-in.
    static inline const std::string kSignIn = "SignInWithSocialToken";

    struct Call {
        std::string name;
        nlohmann::json data;
        // The signed-in user when the call was made ("" for none).
        std::string userId;
    };

    // --- Script --------------------------------------------------------------------------
    // The next call of `name` ends cancelled (a local abort).
    void CancelNext(const std::string& name);
    // ... faults, as a connection error, the time limit or a refusal by the server does.
    void FaultNext(const std::string& name, std::string error = "scripted fault");
    // ... completes with `reply` in place of the server's answer, whatever its shape (the
    // server does not handle the call).
    void ReplyNext(const std::string& name, nlohmann::json reply);
    // ... faults with `unreadable` set: a 2xx body that was not a reply at all.
    void UnreadableNext(const std::string& name, std::string error = "scripted unreadable body");
    // ... is handled by the server, but its reply waits for ReleaseHeld.
    void HoldNext(const std::string& name);
    // ... is handled by the server, and its reply never comes.
    void DropNext(const std::string& name);
    // `action` runs right before the next call of `name` is handled (another device changes
    // the server between two calls of one chain).
    void BeforeNext(const std::string& name, std::function<void()> action);

    // The held replies go out, in the order of their calls, on the next frame.
    void ReleaseHeld();
    size_t HeldCount() const { return held_.size(); }
    // The device's process ended: its held and dropped calls will never be answered, and no
    // longer count as in flight.
    void ForgetUnanswered();

    // Replies of each function that a strict reader must refuse, by what is wrong with them:
    // not a dictionary, a key missing, "saveTimestamp" a text or a fraction, "isValidProfile"
    // not a boolean, "profileData" or "levelsData" missing or not a dictionary.
    static std::vector<std::pair<std::string, nlohmann::json>> MalformedReplies(
        const std::string& name);

    // --- Accounts ------------------------------------------------------------------------
    // The user a sign-in with any non-empty token signs in as; until set, a sign-in faults.
    void SignInAs(BackendUser user) { signInAs_ = std::move(user); }
    // Signed in from the start, as a session kept from an earlier run is.
    void SetSignedIn(std::optional<BackendUser> user);
    void SetDependencyCheck(bool ok, std::string status = "Available");

    FakeProfileServer& server() { return server_; }

    // --- Records -------------------------------------------------------------------------
    const std::vector<Call>& calls() const { return calls_; }
    // The names of calls(), in order.
    std::vector<std::string> CallNames() const;
    // Calls of `name` so far.
    int CountOf(const std::string& name) const;
    // The access tokens sign-ins came with.
    const std::vector<std::string>& signInTokens() const { return signInTokens_; }
    int signOutCount() const { return signOuts_; }
    // Calls started but not answered yet (held ones included, dropped ones until forgotten).
    int InFlight() const { return inFlight_; }
    // "UpdateProfile while 1 in flight", one per call that overlapped another.
    const std::vector<std::string>& overlaps() const { return overlaps_; }

    // --- BackendService ------------------------------------------------------------------
    void CheckDependencies(std::function<void(bool ok, std::string status)> done) override;
    void SetAuthStateListener(std::function<void(bool signedIn)> listener) override;
    std::optional<BackendUser> CurrentUser() const override { return user_; }
    void SignInWithSocialToken(const std::string& accessToken,
                               std::function<void(SignInResult)> done) override;
    void SignOut() override;
    void CallFunction(const std::string& name, const nlohmann::json& data,
                      std::function<void(FunctionResult)> done) override;

private:
    enum class Outcome { Server, Cancel, Fault, Reply, Unreadable, Hold, Drop };
    struct Step {
        Outcome outcome = Outcome::Server;
        nlohmann::json reply;
        std::string error;
    };

    Step NextStep(const std::string& name);
    void RunBefore(const std::string& name);
    void Started(const std::string& name);
    // Sends `reply` as the step says: now (next frame), held, or never.
    void Answer(Outcome delivery, std::function<void()> reply);
    void TellListener();

    std::map<std::string, std::deque<Step>> scripts_;
    std::map<std::string, std::deque<std::function<void()>>> before_;
    std::vector<std::function<void()>> held_;
    int dropped_ = 0;

    FakeProfileServer server_;
    std::optional<BackendUser> signInAs_;
    std::optional<BackendUser> user_;
    bool dependenciesOk_ = true;
    std::string dependencyStatus_ = "Available";
    std::function<void(bool)> listener_;

    std::vector<Call> calls_;
    std::vector<std::string> signInTokens_;
    int signOuts_ = 0;
    int inFlight_ = 0;
    std::vector<std::string> overlaps_;
    CallbackQueue callbacks_;
};

}  // namespace services::backend
