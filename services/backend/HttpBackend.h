#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/CallbackQueue.h"
#include "services/backend/BackendService.h"
#include "services/backend/BackendSession.h"
#include "services/http/GameServerSettings.h"
#include "services/http/HttpWorker.h"

namespace services::backend {

// The backend on the game's own server (quillmere-server), over HTTP: the sign-in with the
// social network's token (POST /auth/signInWithSocialToken), the sign-out and the callable
// functions (POST /functions/<name> with {"data": ...} and the session's bearer token). Calls
// go out one at a time from one worker thread, each with the settings' time limit, and their
// answers come back on the main thread in a later frame.
//
// The session is kept from one run to the next (BackendSession), so a player signed in once
// is signed in at every start until they sign out; the auth-state listener hears the kept
// state soon after it is set. A call the server refuses because it no longer knows the token
// (401) ends the session. The dependency check needs no server: it only checks that the client
// has an address to call.
class HttpBackend final : public BackendService {
public:
    // Reads the kept session from the data folder as it is now.
    explicit HttpBackend(http::GameServerSettings settings);
    // Calls in flight or waiting are given up, unanswered.
    ~HttpBackend() override;
    HttpBackend(const HttpBackend&) = delete;
    HttpBackend& operator=(const HttpBackend&) = delete;

    void CheckDependencies(std::function<void(bool ok, std::string status)> done) override;
    void SetAuthStateListener(std::function<void(bool signedIn)> listener) override;
    std::optional<BackendUser> CurrentUser() const override;
    void SignInWithSocialToken(const std::string& accessToken,
                               std::function<void(SignInResult)> done) override;
    void SignOut() override;
    void CallFunction(const std::string& name, const nlohmann::json& data,
                      std::function<void(FunctionResult)> done) override;

    // The game is ending: the call in flight is given up at once, and so is every waiting
    // one; each is answered Cancelled, as is every call made afterwards.
    void Shutdown();

private:
    http::HttpRequest Post(const std::string& path, std::string body,
                           const std::string& bearer) const;
    void TellListener();
    void EndRefusedSession(const std::string& token);

    http::GameServerSettings settings_;
    std::optional<BackendSession> session_;
    std::function<void(bool)> listener_;
    CallbackQueue callbacks_;
    // Last, so that it goes first: no answer of it reaches a backend that is gone.
    http::HttpWorker worker_;
};

}  // namespace services::backend
