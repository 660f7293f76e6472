/*
 * Puts the login, connection-error, disconnect and leaderboard windows under one map-like canvas
 * and links those that open one another. Build makes the managers first, then the canvas with its
 * overlay and windows, and last a driver component that holds references to the windows. From then
 * on the driver polls the clock and the keys each frame and shows a window by activating its game
 * object. Register only hands Build to the scene list under kScene.
 */
#include "app/check/CheckLoginWindows.h"

#include <initializer_list>

#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "app/check/CheckMapGround.h"
#include "app/lives/LivesLookParts.h"
#include "app/login/LeaderboardCell.h"
#include "app/login/WindowAreSureDisconnect.h"
#include "app/login/WindowConnectionError.h"
#include "app/login/WindowLeaderboard.h"
#include "app/login/WindowLogin.h"
#include "app/ui/UIOverlay.h"
#include "app/ui/WaitPanel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Window.h"
#include "services/ServiceHub.h"

namespace CheckLoginWindows {

namespace {

namespace ui = engine::ui;

// The map settings window's stand-in: a panel that says what it stands for.
class SettingsStandIn : public ui::Window {};

// Opens the login window once, a second in, and each window again at its key.
class LoginWindowsDriver : public engine::Behaviour {
public:
    engine::Ref<WindowLogin> login;
    engine::Ref<WindowConnectionError> error;
    engine::Ref<WindowAreSureDisconnect> disconnect;
    engine::Ref<WindowLeaderboard> leaderboard;
    engine::Ref<SettingsStandIn> settings;

protected:
    // The delay is counted from this moment, not from zero: a scene started at 12.0 opens the
    // login window on the first frame at 13.0 or later.
    void Start() override { startTime_ = engine().time().time(); }
    void Update() override {
        // The flag is set before opening and never cleared, so closing the login window does not
        // bring it back on the next frame.
        if (!openedOnce_ && engine().time().time() - startTime_ >= kOpenAfterSeconds) {
            openedOnce_ = true;
            Open(login.get());
        }
        const engine::Input& input = engine().input();
        // One key acts per frame: if several go down together, the earliest in this chain wins, so
        // L goes before E.
        if (input.KeyPressed(kLoginKey)) {
            Open(login.get());
        } else if (input.KeyPressed(kErrorKey)) {
            Open(error.get());
        } else if (input.KeyPressed(kDisconnectKey)) {
            Open(disconnect.get());
        } else if (input.KeyPressed(kLeaderboardKey)) {
            Open(leaderboard.get());
        } else if (input.KeyPressed(kCloseSettingsKey)) {
            if (SettingsStandIn* window = settings.get()) {
                window->Close();
            }
        }
    }

private:
    // A null window or one already active is left alone, so pressing a key again while its window
    // is open does nothing.
    static void Open(ui::Window* window) {
        if (window != nullptr && !window->gameObject().activeSelf()) {
            window->gameObject().SetActive(true);
        }
    }

    double startTime_ = 0.0;
    bool openedOnce_ = false;
};

SettingsStandIn* BuildSettingsStandIn(engine::Engine& e, engine::Transform& parent) {
    ui::RectTransform* root = LivesLook::Widget(e, parent, "SettingsStandIn");
    auto* window = root->gameObject().AddComponent<SettingsStandIn>();
    ui::RectTransform* panel =
        LivesLook::WindowPanel(e, root->gameObject(), {860.0f, 420.0f}, "Settings");
    LivesLook::Label(e, panel->transform(), "Text",
                     LivesLook::Localized("The map settings window\nstands here (C closes it)"), 44,
                     LivesLook::kInk);
    // Left inactive, so it shows only once its object is activated through the link given to the
    // disconnect window.
    root->gameObject().SetActive(false);
    return window;
}

void Build(engine::Engine& e) {
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    LeaderboardCell::RegisterTemplate(e);
    // The social network starts as the application object's start-up would start it.
    services::social::SocialNetwork& social = services::ServiceHub::Social();
    // The hub's network can already be running when the scene is built, so Init is called only if
    // needed. Its callback is empty because nothing here waits for it.
    if (!social.IsInitialized()) {
        social.Init([] {});
    }

    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = BuildCheckMapGround(e);

    // Creation order is drawing order under the canvas: the overlay's dimming comes first, the
    // windows over it, and the wait panel last, above them.
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    SettingsStandIn* settings = BuildSettingsStandIn(e, root->transform());
    WindowLogin* login = WindowLogin::CreateObject(e, root->transform());
    WindowConnectionError* error = WindowConnectionError::CreateObject(e, root->transform());
    WindowAreSureDisconnect* disconnect =
        WindowAreSureDisconnect::CreateObject(e, root->transform());
    WindowLeaderboard* leaderboard = WindowLeaderboard::CreateObject(e, root->transform());
    WaitPanel* wait = WaitPanel::CreateObject(e, root->transform());
    login->connectionErrorWindow = &error->gameObject();
    login->waitPanel = wait;
    disconnect->settingsWindow = &settings->gameObject();
    for (ui::Window* window :
         std::initializer_list<ui::Window*>{settings, login, error, disconnect, leaderboard}) {
        overlay->windows.emplace_back(&window->gameObject());
    }

    auto* driver = root->AddComponent<LoginWindowsDriver>();
    driver->login = login;
    driver->error = error;
    driver->disconnect = disconnect;
    driver->leaderboard = leaderboard;
    driver->settings = settings;
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kScene, Build);
}

}  // namespace CheckLoginWindows
