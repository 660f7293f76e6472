#pragma once

#include <memory>

#include "engine/core/Tracked.h"
#include "services/social/SocialLoginPresenter.h"

namespace services::social {
class SocialNetwork;
}

class SocialLoginPanelView;

// The social network's sign-in dialog as the player sees it in the window: a panel over
// everything but the scene curtain that asks for the player name (the same name signs the
// same player in on every device), with Sign in and Cancel. Headless runs keep the network's
// own presenter, which signs in by itself, so tests and simulations never wait for a player.
class SocialLoginPanel final : public services::social::SocialLoginPresenter {
public:
    // The desktop's social network with this dialog, for the service hub while the game has
    // a window (a build without a server gets the one that cannot be reached).
    static std::unique_ptr<services::social::SocialNetwork> MakeSocialNetwork();

    ~SocialLoginPanel() override;

    // Puts the dialog up in the running engine (none runs: nothing shows, and the login
    // waits).
    void Show(services::social::SocialLoginControls& controls) override;
    // Takes it down at the end of the frame; from now on it tells the login nothing.
    void Hide() override;

    SocialLoginPanelView* view() const { return view_.get(); }

private:
    engine::Ref<SocialLoginPanelView> view_;
};
