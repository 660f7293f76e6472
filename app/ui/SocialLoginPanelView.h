#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class Button;
class InputField;
}  // namespace ui
}  // namespace engine

namespace services::social {
class SocialLoginControls;
}

// The social network's sign-in dialog (SocialLoginPanel puts it up and takes it down): a
// dimmed backdrop that keeps every press from the game behind, and a panel with its title,
// the player-name field (it has the focus as the dialog opens, and Return in it signs in),
// the line that says what the name is, and the Sign in and Cancel buttons. Sign in can be
// pressed only while the field holds a name the network takes.
class SocialLoginPanelView : public engine::Behaviour {
public:
    // In front of every screen and window of the game; the scene curtain (Fader) draws over
    // it while it moves.
    static constexpr int kSortingOrder = 19000;
    static constexpr const char* kTitle = "Sign in";
    static constexpr const char* kPlaceholder = "Player name";
    static constexpr const char* kNotice = "One name is one player on every device";

    services::social::SocialLoginControls* controls = nullptr;  // null once it is hidden
    engine::Ref<engine::ui::InputField> nameField;
    engine::Ref<engine::ui::Button> signInButton;
    engine::Ref<engine::ui::Button> cancelButton;

    // The dialog, kept across scenes (a login may end after the scene moved on).
    static SocialLoginPanelView* CreateObject(engine::Engine& engine,
                                              services::social::SocialLoginControls& controls);

    void SignInClicked();
    void CancelClicked();

protected:
    void Update() override;
};
