#include "level/display/MovesPanel.h"

#include <gtest/gtest.h>

#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "tests/level/LevelWidgets.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

TEST(MovesPanelTest, PulseRunsFromThreeMovesDownToOne) {
    level_widgets::WidgetScene scene;
    MovesPanel* panel = level_widgets::MakeMovesPanel(scene.engine(), {0.0f, 0.0f});
    scene.runner.Step();
    engine::Animation& pulse = *panel->animation;
    struct Step {
        int count;
        bool pulsing;
    };
    // Down to the last moves, then five more bought; and down to none.
    const Step steps[] = {{7, false}, {3, true}, {2, true}, {5, false}, {1, true}, {0, false}};
    float lastTime = 0.0f;
    for (const Step& step : steps) {
        panel->Set(step.count);
        EXPECT_EQ(panel->text->text(), std::to_string(step.count));
        EXPECT_EQ(panel->flag, step.pulsing) << step.count;
        EXPECT_EQ(pulse.IsPlaying(MovesPanel::kPulseClip), step.pulsing) << step.count;
        if (step.count == 2) {
            ASSERT_GT(lastTime, 0.0f);
            EXPECT_EQ(pulse.normalizedTime(), lastTime) << "kept, not started again";
        }
        if (!step.pulsing) {
            EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1.0f, 1.0f, 1.0f))
                << "back in its first pose after " << step.count;
        }
        scene.runner.Step(8);
        lastTime = pulse.normalizedTime();
    }
}

// The level's moves panel below the board with the level under way.
class MovesPanelPressTest : public ::testing::Test {
protected:
    static constexpr engine::Vector2 kPanel{0.0f, -4.0f};

    MovesPanelPressTest() {
        level_widgets::GiveWidgetSounds(h.sound());
        h.Load("moves: 9\n1 2 3\n2 3 1\n3 1 2\n");
        panel = level_widgets::MakeMovesPanel(h.engine(), kPanel);
        h.runner().Step();
        h.TakePlayedClips();
    }
    bool WindowOpened() const { return panel->getMoreMovesWindow->activeSelf(); }

    BoardHarness h;
    MovesPanel* panel = nullptr;
};

TEST_F(MovesPanelPressTest, OnlyAPressThatStartsAndEndsOnTheAllowedPanelOpensTheWindow) {
    ASSERT_TRUE(h.game().IsLevelStarted());
    // Beside the panel, then slid onto it and let go there.
    h.runner().DragFromTo({2.0f, -4.0f}, kPanel, 4);
    EXPECT_FALSE(WindowOpened());
    // Pressed on it and moved about on it: one press.
    h.runner().DragFromTo(kPanel, {0.3f, -4.2f}, 3);
    EXPECT_TRUE(WindowOpened());
    EXPECT_EQ(h.TakePlayedClips(), (std::vector<std::string>{"uiButton"}));
    panel->getMoreMovesWindow->SetActive(false);
    // Pressed on it, slid off and let go there: nothing.
    h.runner().DragFromTo(kPanel, {2.0f, -4.0f}, 3);
    EXPECT_FALSE(WindowOpened());

    {
        level_widgets::TipOnScreen tip;
        h.runner().TapAt(kPanel);
        EXPECT_FALSE(WindowOpened()) << "a tutorial tip is on screen";
    }
    // A press that went down while the tip showed stays spoiled after it went.
    {
        level_widgets::TipOnScreen tip;
        h.runner().PressAt(kPanel);
    }
    h.runner().ReleaseAt(kPanel);
    EXPECT_FALSE(WindowOpened());

    h.game().outOfMovesWindow->SetActive(true);
    h.runner().TapAt(kPanel);
    EXPECT_FALSE(panel->getMoreMovesWindow->activeSelf()) << "another window is open";
    h.game().outOfMovesWindow->SetActive(false);

    h.runner().TapAt(kPanel);
    EXPECT_TRUE(WindowOpened());
}

}  // namespace
