#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// A window whose give-up button may first warn, on a second page, what a running mission would
// lose: the out-of-moves and give-up windows. When the window is prepared the mission is asked
// what failing the level now would cost it; with something at stake the first press of the
// give-up button only turns to the mission page, and the window's background and header darken
// to grey over a third of a second, so that the second press is a choice made knowingly.
class LossAversionWindow : public engine::ui::Window {
public:
    // How much of the white the background and the header lose once darkened.
    static constexpr float kDarkening = 0.3773585f;
    // The darkening's step per sixtieth of a second.
    static constexpr float kDarkeningStep = 0.05f;

    engine::Ref<engine::GameObject> lossAversionPanel;            // the mission page
    engine::Ref<engine::ui::Text> lossAversionDescryption;        // what is lost, with the title
    std::array<engine::Ref<engine::GameObject>, 9> missionIcons;  // by MISSION_TYPE - 1
    engine::Ref<engine::ui::Text> missionActValue;                // the value at stake
    engine::Ref<engine::ui::Image> panel;                         // darkened on the mission page
    engine::Ref<engine::ui::Text> headerText;                     // darkened with it

    // The next press of the give-up button shows the mission page instead of giving up.
    bool showLossAversion = false;
    // The darkening's progress and where it goes, 0 white to 1 grey.
    float per = 0.0f;
    float dPer = 0.0f;

protected:
    // Asks the running mission (if the level started with one) what giving up now would cost
    // it; with something at stake the mission page shows that mission's icon, the value and
    // its warning, and waits for the first press.
    void ArmLossAversion();
    // White again, with nothing darkening.
    void ResetDarkening();
    // The first press with something at stake: `firstPage` gives way to the mission page and
    // the window darkens. False, and nothing changes, when nothing is at stake.
    bool TurnToLossAversion(const engine::Ref<engine::GameObject>& firstPage);

    void Update() override;

private:
    void Tint(float grey);
};
