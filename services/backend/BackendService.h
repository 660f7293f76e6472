#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace services::backend {

// How a call to the backend ended. Only a local abort is Cancelled; a connection error, the
// time limit, a non-2xx status and a 2xx reply of the wrong shape are Faulted (the last with
// `unreadable` set).
enum class CallStatus { Completed, Cancelled, Faulted };

// The signed-in backend user.
struct BackendUser {
    std::string userId;
    std::string displayName;
};

struct SignInResult {
    CallStatus status = CallStatus::Faulted;
    BackendUser user;   // set when Completed
    std::string error;  // what went wrong otherwise (never a token)
};

struct FunctionResult {
    CallStatus status = CallStatus::Faulted;
    nlohmann::json result;  // the function's reply when Completed
    bool unreadable = false;
    std::string error;
};

// The hosted backend as the game uses it: a dependency check once at start, a user signed in
// with the social network's access token (kept from one run to the next by the client itself),
// and the profile's callable functions. Every callback comes on the main thread, in a later
// frame than the call that started it.
class BackendService {
public:
    virtual ~BackendService() = default;

    // Checks that the client can work here; `done(ok, status)` once.
    virtual void CheckDependencies(std::function<void(bool ok, std::string status)> done) = 0;
    // Told every time the signed-in state changes, and once soon after it is set with the
    // state as it stands (a user kept from an earlier run counts as signed in).
    virtual void SetAuthStateListener(std::function<void(bool signedIn)> listener) = 0;
    virtual std::optional<BackendUser> CurrentUser() const = 0;
    virtual void SignInWithSocialToken(const std::string& accessToken,
                                       std::function<void(SignInResult)> done) = 0;
    // Forgets the signed-in user (and its kept session); the listener hears of it.
    virtual void SignOut() = 0;
    // Calls the callable function `name` with `data` for the signed-in user.
    virtual void CallFunction(const std::string& name, const nlohmann::json& data,
                              std::function<void(FunctionResult)> done) = 0;
};

}  // namespace services::backend
