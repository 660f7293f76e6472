#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace services::social {

struct LoginResult {
    bool cancelled = false;
    std::string error;  // empty on success
};

// A graph request's answer: a picture (PNG bytes), a JSON text, or an error text.
struct GraphResult {
    std::vector<uint8_t> picture;
    std::string text;
    std::string error;
};

// The social network as the game uses it: started once, a login the player makes in a dialog
// (on this desktop the game draws it and asks for a player name), the current access token,
// logout, and graph GET requests such as "me?fields=id,name" or
// "me/picture?type=square&height=512&width=512". Callbacks come on the main thread.
class SocialNetwork {
public:
    virtual ~SocialNetwork() = default;

    virtual void Init(std::function<void()> done) = 0;
    virtual bool IsInitialized() const = 0;
    // Tells the network the app was started (its install and usage counts); a network that
    // keeps no such counts does nothing.
    virtual void ActivateApp() {}
    virtual bool IsLoggedIn() const = 0;
    // The current access token's text; empty when logged out. Never logged or stored by the
    // game.
    virtual std::string AccessToken() const = 0;
    virtual void LogIn(std::function<void(LoginResult)> done) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& query, std::function<void(GraphResult)> done) = 0;
};

}  // namespace services::social
