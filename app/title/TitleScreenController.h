#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class RectTransform;
}
}  // namespace engine

class NotificationRewardPopup;
class UIOverlay;
class WindowLogin;
class WindowNewVersionInfo;

// The title screen, the first the player sees after the loading screen: the title art laid out
// for a tall or a wide screen, the login buttons while the profile is offline, the link to the
// game's social-network page, and Play, which takes the player to the map. As it starts it asks
// the game's server for the newest version out and, when that is newer than this one, shows
// the new-version window once nothing else is on screen. Rewards pushed to the player come
// first: they are paid into the profile and shown in their popup before that window opens.
class TitleScreenController : public engine::Behaviour {
public:
    static inline const std::string kScene = "TitleScreen";
    // Where Play leads.
    static inline const std::string kNextScene = "Map";
    // The server's file that holds the newest version out.
    static constexpr std::string_view kVersionFilePath =
        "/appVersionCheck/quillmere_android_google.txt";
    // How long the version check may take before it counts as failed.
    static constexpr std::chrono::seconds kVersionCheckTimeLimit{10};
    // This game has no web build; its branches are kept for one.
    static constexpr bool kWebBuild = false;

    // Registers the scene "TitleScreen".
    static void Register(engine::Engine& engine);
    // Builds the scene: the application object (kept from the first scene when the game came
    // through it), the sound and text managers, the title's interface with its windows and the
    // curtain.
    static void BuildScene(engine::Engine& engine);

    // --- Scene references ------------------------------------------------------------------
    engine::Ref<engine::ui::RectTransform> backgroundLayerLandscape;
    engine::Ref<engine::ui::RectTransform> birdsLayerLandscape;
    engine::Ref<engine::ui::RectTransform> charactersLayerLandscape;
    engine::Ref<engine::ui::RectTransform> logolayerLandscape;
    engine::Ref<engine::ui::RectTransform> buttonsLayerLandscape;
    engine::Ref<engine::ui::RectTransform> backgroundLayerPortrait;
    engine::Ref<engine::ui::RectTransform> birdsLayerPortrait;
    engine::Ref<engine::ui::RectTransform> charactersLayerPortrait;
    engine::Ref<engine::ui::RectTransform> logoLayerPortrait;
    engine::Ref<engine::ui::RectTransform> buttonsLayerPortrait;
    engine::Ref<WindowNewVersionInfo> newVersionWindow;
    engine::Ref<WindowLogin> loginWindow;
    std::array<engine::Ref<engine::GameObject>, 2> loginButtons;  // landscape, portrait
    // While either is on, no popup opens; the second is the reward popup's blocker.
    engine::Ref<engine::GameObject> uiLocker;
    engine::Ref<engine::GameObject> chestUiLocker;
    engine::Ref<UIOverlay> uiOverlay;
    engine::Ref<NotificationRewardPopup> notificationRewardPopup;

    // --- State -----------------------------------------------------------------------------
    engine::Vector2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;
    bool playClicked = false;               // final for the visit: all input is ignored after
    bool mustShowNewVersionWindow = false;  // the version check found a newer version
    bool logedIn = false;                   // the profile's onlineProfile as last seen

    // True when `remote` is a newer version than `local`: both must be three dot-separated
    // 32-bit integers (white space around a number is taken), compared number by number.
    static bool CompareVersions(std::string_view remote, std::string_view local);
    // The version file's address on the game's server; empty when the game has none.
    static std::string VersionFileUrl();
    // The version check: GETs `url` with a random query against caches and, when the version
    // it names is newer than this build's, sets mustShowNewVersionWindow. A failure is logged
    // and shows nothing.
    void GetLastVersionNumber(const std::string& url);

    // The buttons.
    void LoginClicked();
    void LikeClicked();
    void PlayClicked();

    // Lays the title out for the screen's shape and size.
    void Resize();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateLoginButtons();
    bool PopupsHeld() const;
    bool GrantPushedRewards();
};
