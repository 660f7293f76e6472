/*
 * Plays a social network from scripted answers. Requests with a callback pass it to Send, which
 * posts it to `callbacks_` or, while held, keeps it until Release, so a test decides when answers
 * arrive.
 */
#include "services/social/FakeSocialNetwork.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace services::social {

void FakeSocialNetwork::SetPlayer(std::string id, std::string name) {
    id_ = std::move(id);
    name_ = std::move(name);
}

void FakeSocialNetwork::FailNextLogIn(std::string error) {
    nextLogIn_ = LoginResult{false, std::move(error)};
}

void FakeSocialNetwork::CancelNextLogIn() {
    nextLogIn_ = LoginResult{true, {}};
}

void FakeSocialNetwork::SetGraphReply(const std::string& query, GraphResult result) {
    graph_[query] = std::move(result);
}

void FakeSocialNetwork::SetHeld(bool held) {
    held_ = held;
}

void FakeSocialNetwork::Release() {
    held_ = false;
    // The list is emptied and `held_` cleared before the first post, so a request made by a
    // callback is not added to the list being walked.
    for (std::function<void()>& callback : std::exchange(heldCallbacks_, {})) {
        callbacks_.Post(std::move(callback));
    }
}

void FakeSocialNetwork::Send(std::function<void()> callback) {
    if (held_) {
        heldCallbacks_.push_back(std::move(callback));
        return;
    }
    callbacks_.Post(std::move(callback));
}

void FakeSocialNetwork::Init(std::function<void()> done) {
    ++initCount_;
    initialized_ = true;
    Send(std::move(done));
}

void FakeSocialNetwork::LogIn(std::function<void(LoginResult)> done) {
    ++logInCount_;
    // A scripted outcome serves one login; the next gets a default LoginResult.
    const LoginResult result = std::exchange(nextLogIn_, std::nullopt).value_or(LoginResult{});
    Send([this, done = std::move(done), result] {
        // The state changes when the callback runs, not at the call: while a login is held, an
        // unscripted query still gets "not logged in".
        if (!result.cancelled && result.error.empty()) {
            loggedIn_ = true;
        }
        done(result);
    });
}

void FakeSocialNetwork::LogOut() {
    ++logOutCount_;
    loggedIn_ = false;
}

void FakeSocialNetwork::GraphGet(const std::string& query, std::function<void(GraphResult)> done) {
    graphQueries_.push_back(query);
    GraphResult result;
    // A scripted reply wins even when logged out. The result is fixed here, so later script
    // changes do not alter an answer already held.
    if (const auto found = graph_.find(query); found != graph_.end()) {
        result = found->second;
    } else if (!loggedIn_) {
        result.error = "not logged in";
    } else if (query == "me?fields=id,name") {
        result.text = nlohmann::json{{"id", id_}, {"name", name_}}.dump();
    } else {
        result.error = "nothing scripted for " + query;
    }
    Send([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace services::social
