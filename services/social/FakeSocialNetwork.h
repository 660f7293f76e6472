#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/CallbackQueue.h"
#include "services/social/SocialNetwork.h"

namespace services::social {

// A social network a test scripts. Out of the box its start succeeds, a login logs the player
// in as the one set by SetPlayer (id "1001", "Ann" until then) with the access token
// TokenFor(id), "me?fields=id,name" answers that player, and any other graph request fails
// until SetGraphReply gives it an answer. Like the real client it calls back on the engine's
// main thread in a later frame, and while held its callbacks wait for Release.
//
//     FakeSocialNetwork social;
//     social.SetPlayer("42", "Bo");
//     social.FailNextLogIn("no connection");
//     social.SetGraphReply("me/picture?type=square&height=512&width=512", {png, {}, {}});
class FakeSocialNetwork final : public SocialNetwork {
public:
    // The access token a login of player `id` gets.
    static std::string TokenFor(const std::string& id) { return "fake-social-token-" + id; }

    // --- Script --------------------------------------------------------------------------
    void SetPlayer(std::string id, std::string name);
    // Logged in from the start, as a login kept from an earlier run is.
    void SetLoggedIn(bool loggedIn) { loggedIn_ = loggedIn; }
    void FailNextLogIn(std::string error);
    void CancelNextLogIn();
    // The answer to the graph request `query` (exactly as the game asks it), every time.
    void SetGraphReply(const std::string& query, GraphResult result);
    void SetHeld(bool held);
    void Release();

    // --- Records -------------------------------------------------------------------------
    int initCount() const { return initCount_; }
    int logInCount() const { return logInCount_; }
    int logOutCount() const { return logOutCount_; }
    const std::vector<std::string>& graphQueries() const { return graphQueries_; }

    // --- SocialNetwork -------------------------------------------------------------------
    void Init(std::function<void()> done) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return loggedIn_; }
    std::string AccessToken() const override { return loggedIn_ ? TokenFor(id_) : std::string(); }
    void LogIn(std::function<void(LoginResult)> done) override;
    void LogOut() override;
    void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override;

private:
    void Send(std::function<void()> callback);

    std::string id_ = "1001";
    std::string name_ = "Ann";
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::optional<LoginResult> nextLogIn_;
    std::map<std::string, GraphResult> graph_;
    bool held_ = false;
    std::vector<std::function<void()>> heldCallbacks_;

    int initCount_ = 0;
    int logInCount_ = 0;
    int logOutCount_ = 0;
    std::vector<std::string> graphQueries_;
    CallbackQueue callbacks_;
};

}  // namespace services::social
