#pragma once

#include <string>

namespace services::social {

// What the social network's sign-in dialog may tell the login it shows, on the main thread.
class SocialLoginControls {
public:
    virtual ~SocialLoginControls() = default;

    // The player signs in as `name` (the stand-in's account: the same name is the same
    // player on every device).
    virtual void NameEntered(const std::string& name) = 0;
    // The player turned the sign-in down: the login ends cancelled.
    virtual void CancelPressed() = 0;
};

}  // namespace services::social
