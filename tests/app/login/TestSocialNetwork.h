#pragma once

#include <deque>
#include <functional>
#include <string>

#include "services/CallbackQueue.h"
#include "services/social/SocialNetwork.h"

// The social network as the login windows' tests script it: started or not, and each login
// held until the test ends it, logged in or refused. Answers come on the next frame.
class TestSocialNetwork final : public services::social::SocialNetwork {
public:
    bool initialized = true;
    bool loggedIn = false;
    int logIns = 0;
    int logOuts = 0;

    void Init(std::function<void()> done) override {
        initialized = true;
        callbacks_.Post(std::move(done));
    }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string AccessToken() const override { return loggedIn ? "social-token" : ""; }
    void LogIn(std::function<void(services::social::LoginResult)> done) override {
        ++logIns;
        held_.push_back(std::move(done));
    }
    void LogOut() override {
        ++logOuts;
        loggedIn = false;
    }
    void GraphGet(const std::string&,
                  std::function<void(services::social::GraphResult)> done) override {
        callbacks_.Post([done = std::move(done)] { done({{}, {}, "no graph here"}); });
    }

    size_t heldLogIns() const { return held_.size(); }
    // Ends the oldest login: the player logged in, or refused or cancelled.
    void EndLogIn(bool success) {
        auto done = std::move(held_.front());
        held_.pop_front();
        callbacks_.Post([this, done = std::move(done), success] {
            loggedIn = success;
            done({!success, success ? "" : "cancelled"});
        });
    }

private:
    std::deque<std::function<void(services::social::LoginResult)>> held_;
    services::CallbackQueue callbacks_;
};
