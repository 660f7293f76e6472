#pragma once

#include "services/social/SocialLoginControls.h"

namespace services::social {

// Puts the social network's sign-in dialog up and takes it down; the login itself lives in
// ServerSocialNetwork.
//
// Headless runs use HeadlessSocialLoginPresenter, which answers with a player name by itself
// on the next frame, so tests and simulations never wait for a player. In the window the game
// draws the dialog on its interface layer (a field for the player name, Sign in and Cancel)
// and hands it to the social network when the window run installs it.
class SocialLoginPresenter {
public:
    virtual ~SocialLoginPresenter() = default;

    // The dialog goes up; `controls` stays valid until Hide.
    virtual void Show(SocialLoginControls& controls) = 0;
    virtual void Hide() = 0;
};

}  // namespace services::social
