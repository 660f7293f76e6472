/*
 * Drives the menu button with simulated presses, releases and taps over a small loaded board and
 * checks which releases open the settings window. One scene runs through a busy board, a plain
 * tap, a tip on screen and another open window. Each stage therefore has to leave the button idle
 * and the settings closed, or the next one would start from the wrong state.
 */
#include "level/buttons/MenuButton.h"

#include <gtest/gtest.h>

#include "board/BoardController.h"
#include "engine/render/Animation.h"
#include "level/GameController.h"
#include "tests/level/LevelWidgets.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Keeps the board busy within each frame from the board's own step on, as a move in
// progress does, while `busy` is set.
class BusyBoard : public engine::Behaviour {
public:
    bool busy = false;

protected:
    void Update() override {
        // It only raises the board's flag. Once `busy` is cleared here, the test relies on the
        // board's own step to lower it again.
        if (busy) {
            BoardController::instance()->busy = true;
        }
    }
};

TEST(MenuButtonTest, PressOpensTheSettingsUnlessTheBoardIsBusyAtTheRelease) {
    BoardHarness h;
    level_widgets::GiveWidgetSounds(h.sound());
    h.Load("moves: 9\n1 2 3\n2 3 1\n3 1 2\n");
    auto* board = h.engine().CreateObject("BusyBoard")->AddComponent<BusyBoard>();
    constexpr engine::Vector2 kMenu{2.0f, 4.0f};
    MenuButton* menu = level_widgets::MakeMenuButton(h.engine(), kMenu);
    h.runner().Step();
    // Empties the record of clips, so the later checks hear only what the presses caused.
    h.TakePlayedClips();
    engine::GameObject& settings = *menu->settingsWindow;
    engine::Animation& refusal = *menu->animation;

    // Held, the button swells; a busy board does not spoil the hold.
    h.runner().PressAt(kMenu);
    board->busy = true;
    h.runner().Step(10);
    EXPECT_TRUE(menu->press.hold);
    EXPECT_GT(menu->spriteContainer->transform().localScale().x, 1.2f);
    h.runner().ReleaseAt(kMenu);
    EXPECT_FALSE(settings.activeSelf()) << "refused while the board is busy";
    EXPECT_TRUE(refusal.isPlaying());
    EXPECT_TRUE(h.TakePlayedClips().empty());

    board->busy = false;
    h.runner().Step(30);
    EXPECT_EQ(menu->spriteContainer->transform().localScale().x, 1.0f) << "back to its size";
    h.runner().TapAt(kMenu);
    EXPECT_TRUE(settings.activeSelf());
    EXPECT_EQ(h.TakePlayedClips(), (std::vector<std::string>{"uiButton"}));
    settings.SetActive(false);

    {
        // The inner scope takes the tip away again, so the last refusal can come only from the
        // open window.
        level_widgets::TipOnScreen tip;
        h.runner().TapAt(kMenu);
    }
    EXPECT_FALSE(settings.activeSelf()) << "not while a tip is on screen";
    h.game().gameOverWindow->SetActive(true);
    h.runner().TapAt(kMenu);
    EXPECT_FALSE(settings.activeSelf()) << "not over another window";
}

}  // namespace
