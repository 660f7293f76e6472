#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/CallbackQueue.h"
#include "services/http/GameServerSettings.h"
#include "services/http/HttpWorker.h"
#include "services/social/SocialLoginControls.h"
#include "services/social/SocialLoginPresenter.h"
#include "services/social/SocialNetwork.h"

namespace services::social {

// The social network as the game's own server stands in for it: a player logs in by name
// alone (POST /social/login; the same name is the same account on every device) in a dialog
// the game draws, and graph requests are GET /social/<query> with the access token, answered
// with JSON ("me?fields=id,name") or a PNG picture ("me/picture?...", "<id>/picture?...").
// The access token lives in memory for the run only. Starting needs no server.
class ServerSocialNetwork final : public SocialNetwork, private SocialLoginControls {
public:
    // Longest player name the stand-in takes, in bytes.
    static constexpr size_t kMaxNameBytes = 32;

    ServerSocialNetwork(http::GameServerSettings settings,
                        std::unique_ptr<SocialLoginPresenter> presenter);
    ~ServerSocialNetwork() override;
    ServerSocialNetwork(const ServerSocialNetwork&) = delete;
    ServerSocialNetwork& operator=(const ServerSocialNetwork&) = delete;

    void Init(std::function<void()> done) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override;
    bool IsLoggedIn() const override { return !accessToken_.empty(); }
    std::string AccessToken() const override { return accessToken_; }
    // Shows the sign-in dialog; a login asked for while one runs fails at once.
    void LogIn(std::function<void(LoginResult)> done) override;
    void LogOut() override;
    void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override;

    // A name the stand-in signs in: 1 to 32 bytes once trimmed of blanks, no control
    // characters. The dialog offers Sign in only for one.
    static bool IsPlayerName(std::string_view name);
    // The social id of the player logged in ("1"), empty when logged out.
    const std::string& userId() const { return userId_; }
    bool appActivated() const { return appActivated_; }
    SocialLoginPresenter& presenter() { return *presenter_; }
    // Gives up the request in flight and every waiting one (each fails); later ones fail at
    // once.
    void Shutdown();

private:
    void NameEntered(const std::string& name) override;
    void CancelPressed() override;
    void EndLogin(LoginResult result);

    http::GameServerSettings settings_;
    std::unique_ptr<SocialLoginPresenter> presenter_;
    bool initialized_ = false;
    bool appActivated_ = false;
    std::string accessToken_;
    std::string userId_;
    // The login whose dialog is up or whose request runs; empty when none.
    std::function<void(LoginResult)> login_;
    CallbackQueue callbacks_;
    // Last, so that it goes first: no answer of it reaches a network that is gone.
    http::HttpWorker worker_;
};

}  // namespace services::social
