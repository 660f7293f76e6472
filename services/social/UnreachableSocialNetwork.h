#pragma once

#include "services/CallbackQueue.h"
#include "services/social/SocialNetwork.h"

namespace services::social {

// The social network of a game that has none to reach: it starts, but a login fails and so
// does every request.
class UnreachableSocialNetwork final : public SocialNetwork {
public:
    void Init(std::function<void()> done) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsLoggedIn() const override { return false; }
    std::string AccessToken() const override { return {}; }
    void LogIn(std::function<void(LoginResult)> done) override;
    void LogOut() override {}
    void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override;

private:
    bool initialized_ = false;
    CallbackQueue callbacks_;
};

}  // namespace services::social
