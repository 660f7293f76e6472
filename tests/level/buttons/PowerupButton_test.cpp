/*
 * Checks the power-up button's lock, its purchase path, its picking and letting go, and its
 * reminder, all through taps on a real board scene. The fixture loads the board and each test asks
 * for a shuffler button with a given level and count. Locking depends on the level number and on
 * the saved profile, which the whole process shares, so the fixture wipes it around every test.
 * Tips and windows change how a tap is taken, so the tests put each one away before going on.
 */
#include "level/buttons/PowerupButton.h"

#include <gtest/gtest.h>

#include "app/ProfileManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/windows/WindowBuyPowerupsNew.h"
#include "tests/level/LevelWidgets.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

constexpr const char* kBoard = "moves: 9\n1 2 3\n2 3 1\n3 1 2\n";
constexpr engine::Vector2 kButton{-1.5f, -4.0f};
constexpr engine::Vector2 kElsewhere{1.5f, -4.0f};

class PowerupButtonTest : public ::testing::Test {
protected:
    // The profile is cleared here and again in the destructor because it outlives the fixture. A
    // pass of level 19 left behind would unlock the button in the next test.
    PowerupButtonTest() {
        ProfileManager::instance().ClearProfile();
        level_widgets::GiveWidgetSounds(h.sound());
        h.Load(kBoard);
    }
    ~PowerupButtonTest() override { ProfileManager::instance().ClearProfile(); }

    // The shuffler's button as it comes up on level `level`.
    PowerupButton* Shuffler(int level, int count) {
        // The level number goes in before the button is built and stepped, so the lock is worked
        // out for this level. The clips are dropped last, which leaves a test with only the sounds
        // of its own taps.
        h.game().levelNumber = level;
        PowerupButton* button = level_widgets::MakePowerupButton(h.engine(), 2, kButton);
        button->Set(count);
        h.runner().Step();
        h.TakePlayedClips();
        return button;
    }
    static void PassLevel(int level) {
        ProfileManager::instance().profile.levelStats[static_cast<size_t>(level)].passed = true;
    }

    BoardHarness h;
};

TEST_F(PowerupButtonTest, LockedUntilItsLevelIsPassedOrPlayed) {
    struct Case {
        const char* name;
        int level;
        bool passed19;
        bool enabled;
    };
    // Either playing level 19 or having passed it opens the lock. Level 18 appears twice to show
    // that the pass alone makes the difference.
    const Case cases[] = {
        {"level 18 before 19 is passed", 18, false, false},
        {"level 19 itself", 19, false, true},
        {"level 18 once 19 is passed", 18, true, true},
        {"level 40 once 19 is passed", 40, true, true},
    };
    for (const Case& c : cases) {
        ProfileManager::instance().ClearProfile();
        if (c.passed19) {
            PassLevel(19);
        }
        PowerupButton* button = Shuffler(c.level, 3);
        EXPECT_EQ(button->IsEnabled(), c.enabled) << c.name;
        EXPECT_EQ(button->lockObject->activeSelf(), !c.enabled) << c.name;
        h.runner().TapAt(kButton);
        EXPECT_EQ(button->IsSelected(), c.enabled) << c.name << ": a tap picks it";
        // The pick is put down and the button destroyed before the next row, since the next button
        // stands at the same spot and would share its tap.
        button->DeselectIfSelected();
        h.engine().Destroy(&button->gameObject());
    }

    // A locked button ignores everything until its level is passed.
    ProfileManager::instance().ClearProfile();
    PowerupButton* button = Shuffler(18, 3);
    button->Select();
    EXPECT_FALSE(button->selected);
    // A refresh takes the new count and looks at the lock again. With 19 not yet passed the first
    // call changes nothing about the lock, while the same call after the pass opens it and shows
    // the 4.
    button->Refresh(4);
    EXPECT_FALSE(button->IsEnabled()) << "19 is still to pass";
    PassLevel(19);  // a merged profile says it was passed on another device
    button->Refresh(4);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_FALSE(button->lockObject->activeSelf());
    EXPECT_EQ(button->counterText->text(), "4");
}

TEST_F(PowerupButtonTest, EmptyButtonOpensThePurchaseWindowInsteadOfPicking) {
    PowerupButton* button = Shuffler(19, 0);
    // A count of zero is shown as a plus sign with no digits, never as "0".
    EXPECT_EQ(button->counterText->text(), "");
    EXPECT_TRUE(button->counterPlus->enabled());
    h.runner().TapAt(kButton);
    EXPECT_FALSE(button->IsSelected());
    ASSERT_TRUE(button->buyPowerupsWindow->activeSelf());
    // The window knows the shuffler as 1, although the button was made with 2 and the tips use 2
    // as well. The two numberings must not be mixed.
    EXPECT_EQ(button->buyPowerupsWindow->GetComponent<WindowBuyPowerupsNew>()->powerupId, 1)
        << "the shuffler's packs";
    EXPECT_EQ(h.TakePlayedClips(), (std::vector<std::string>{"uiButton"}));
    EXPECT_FALSE(h.game().tutorialFlag_powerupSelected);

    button->buyPowerupsWindow->SetActive(false);
    button->Set(3);  // bought
    EXPECT_EQ(button->counterText->text(), "3");
    EXPECT_FALSE(button->counterPlus->enabled());
}

TEST_F(PowerupButtonTest, PickedStaysPickedOnItsOwnTapAndGoesOnAnyOtherRelease) {
    PowerupButton* button = Shuffler(19, 2);
    h.runner().TapAt(kButton);
    ASSERT_TRUE(button->IsSelected());
    EXPECT_TRUE(button->marker->activeSelf());
    EXPECT_TRUE(h.game().tutorialFlag_powerupSelected);
    EXPECT_EQ(h.TakePlayedClips(), (std::vector<std::string>{"selectPowerup"}));
    // Thirty frames let the icon finish growing to 1.4 and the count finish fading, so the end
    // values can be compared.
    h.runner().Step(30);
    EXPECT_FLOAT_EQ(button->icon->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(button->counterText->color().a, 0.0f) << "the count fades while picked";

    h.runner().TapAt(kButton);
    EXPECT_TRUE(button->IsSelected()) << "its own tap keeps it";
    EXPECT_TRUE(h.TakePlayedClips().empty());

    {
        level_widgets::TipOnScreen tip(2);  // the tip shows the shuffler
        h.runner().TapAt(kElsewhere);
        EXPECT_TRUE(button->IsSelected()) << "not let go while a tip shows what to do";
    }
    // The same tap that was ignored under the tip now lets the power-up go, which shows that the
    // tip alone held it.
    h.runner().TapAt(kElsewhere);
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(button->marker->activeSelf());
    h.runner().Step(30);
    EXPECT_FLOAT_EQ(button->icon->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(button->counterText->color().a, 1.0f);

    {
        level_widgets::TipOnScreen tip(1);  // a tip for the hammer locks the shuffler
        h.runner().TapAt(kButton);
        EXPECT_FALSE(button->IsSelected());
    }
}

TEST_F(PowerupButtonTest, ReminderStopsInItsFirstPose) {
    PowerupButton* button = Shuffler(19, 2);
    engine::Animation& reminder = *button->reminderAnimation;
    button->StartReminderAnimation();
    // Six frames turn the icon away from zero first. Without that, the last check would pass even
    // if stopping did not restore the pose.
    h.runner().Step(6);
    EXPECT_NE(button->icon->transform().localRotation(), 0.0f);
    button->StopReminderAnimation();
    EXPECT_FALSE(reminder.isPlaying());
    EXPECT_EQ(button->icon->transform().localRotation(), 0.0f);
}

}  // namespace
