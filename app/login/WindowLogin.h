#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine
namespace services::social {
struct LoginResult;
}

class WaitPanel;

// The window that connects the game to the cloud: the player logs in to the social network,
// whose token then signs the backend user in. The wait panel spins meanwhile; once both
// answers are in and the panel has gone the window closes, opening the connection-error window
// after a failure, or the map settings window it came from after a success.
//
// Opened by the title screen's login button and by the map settings window. Presses while a
// login runs are ignored, so one login never starts another over it.
class WindowLogin : public engine::ui::Window {
public:
    static constexpr int32_t kNoResult = 0;
    static constexpr int32_t kSuccess = 1;
    static constexpr int32_t kFailure = -1;

    // The window under `parent` (the interface's window layer), built switched off.
    static WindowLogin* CreateObject(engine::Engine& engine, engine::Transform& parent);

    // --- Scene references ------------------------------------------------------------------
    engine::Ref<engine::GameObject> settingsWindow;  // reopened on success; empty on the title
    engine::Ref<engine::GameObject> connectionErrorWindow;
    engine::Ref<WaitPanel> waitPanel;
    engine::Ref<engine::GameObject> providerButtonFacebook;
    engine::Ref<engine::GameObject> providerButtonApple;
    engine::Ref<engine::GameObject> providerButtonGoogle;

    // --- State -----------------------------------------------------------------------------
    int32_t loginResult = kNoResult;
    bool loginInProgress = false;

    // The social network's button: the login. Ignored while closing, while a login runs and
    // before the social network has started.
    void LoginWithFacebookClicked();
    // Their buttons stay hidden: the game signs in with the social network only.
    void LoginWithAppleClicked() {}
    void LoginWithGoogleClicked() {}
    // Reopens the settings window when there is one and closes; ignored while a login runs.
    void CloseClicked();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetupProviders();
    void OnSocialLogin(uint64_t attempt);
    void OnBackendSignIn(uint64_t attempt, bool error);
    void CloseWaitPanel();
    bool WaitPanelGone() const;

    // Counts the openings and the logins started, so that an answer to a login of an earlier
    // opening changes nothing in this one.
    uint64_t attempt_ = 0;
};
