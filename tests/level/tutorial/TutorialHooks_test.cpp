// What the rest of the level asks of the tutorial, with a real tip on screen: the powerup
// buttons, the board's powerups, the pre-level boosters, the move hint and the powerup
// reminder.
#include <gtest/gtest.h>

#include <vector>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialOverlay.h"
#include "tests/level/LevelWidgets.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/TutorialOnLevel.h"

namespace {

using testing_support::BoardHarness;
using testing_support::JoinTutorial;
using testing_support::OverlayOf;
using testing_support::TapTip;

constexpr const char* kBoard =
    "moves: 9\n"
    "1 2 1 3 4\n"
    "2 1 4 5 6\n"
    "3 4 5 6 1\n"
    "4 5 6 1 2\n"
    "5 6 2 2 3\n";
constexpr engine::Vector2 kHammerButton{-1.5f, -4.0f};
constexpr engine::Vector2 kShufflerButton{1.5f, -4.0f};

class TutorialHooksTest : public ::testing::Test {
protected:
    TutorialHooksTest() {
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.powerups.fill(3);
        level_widgets::GiveWidgetSounds(h.sound());
        h.Load(kBoard);
        // The hammer's own level, where both its button and the shuffler's stand open for the
        // test (the shuffler's as if level 19 were passed).
        h.game().levelNumber = 8;
        ProfileManager::instance().profile.levelStats[19].passed = true;
        for (const auto& [id, at] : {std::pair{1, kHammerButton}, std::pair{2, kShufflerButton}}) {
            PowerupButton* button = level_widgets::MakePowerupButton(h.engine(), id, at);
            h.game().powerupButonsPortraitScript[static_cast<size_t>(id - 1)] = button;
            h.game().powerupButonsLandscapeScript[static_cast<size_t>(id - 1)] = button;
        }
        h.runner().Step();
        for (int id = 1; id <= 2; ++id) {
            h.game().powerupButonsPortraitScript[static_cast<size_t>(id - 1)]->Set(3);
        }
        tutorial = &JoinTutorial(h.engine(), h.game());
    }
    ~TutorialHooksTest() override { ProfileManager::instance().ClearProfile(); }

    PowerupButton& Button(int id) const {
        return *h.game().powerupButonsPortraitScript[static_cast<size_t>(id - 1)];
    }
    bool RunUntilShown() {
        return h.runner().RunUntil([this] { return OverlayOf(*tutorial).Alpha() == 1.0f; }, 60);
    }
    // The praise captions over the board.
    int Praises() const {
        int count = 0;
        for (const engine::Transform* child : h.board().transform().children()) {
            count += child->gameObject().name() == "PraiseCaption" ? 1 : 0;
        }
        return count;
    }
    int ShownId() const { return tutorial->actTip() != nullptr ? tutorial->actTip()->id : 0; }
    bool Active() const { return tutorial->actTip() != nullptr && tutorial->actTip()->active; }

    BoardHarness h;
    Tutorial* tutorial = nullptr;
};

// A powerup level's two tips: the first lets only its powerup be picked and ends once it is;
// the second comes at once, opens the whole board to the powerup and ends once it is used.
TEST_F(TutorialHooksTest, APowerupLevelsTipsEndOnPickingAndUsingThePowerup) {
    TutorialTip pick(1);
    pick.AddEnabledPowerups({1});
    pick.AddHideCondition(HIDE_CONDITION::POWERUP_SELLECTED, 0);
    pick.AddText("You've earned the Hammer power!", DIRECTION::UP);
    TutorialTip use(2);
    use.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    use.ShowEvenWhenBoardIsBusy();
    use.EnableAllTiles(8);
    use.AddOverlayOnWholeBoard(8);
    use.AddHideCondition(HIDE_CONDITION::POWERUP_USED, 0);
    tutorial->tips = {pick, use};
    h.runner().Step();
    ASSERT_EQ(ShownId(), 1);
    ASSERT_TRUE(RunUntilShown());

    h.runner().TapAt(kShufflerButton);
    EXPECT_FALSE(Button(2).IsSelected()) << "the tip keeps the shuffler";
    h.runner().Step(5);
    EXPECT_TRUE(Active());
    h.runner().TapAt(kHammerButton);
    EXPECT_TRUE(Button(1).IsSelected());
    EXPECT_TRUE(h.game().tutorialFlag_powerupSelected);
    h.runner().Step();
    EXPECT_FALSE(Active()) << "picking the hammer ends the first tip";

    ASSERT_TRUE(h.runner().RunUntil([this] { return ShownId() == 2; }, 60));
    EXPECT_TRUE(Button(1).IsSelected()) << "still picked as the second tip comes";
    EXPECT_TRUE(h.game().TutorialLockPowerup(1)) << "no powerup is picked during the second";
    ASSERT_TRUE(RunUntilShown());
    h.PressCell(2, 2);
    h.ReleaseCell(2, 2);
    EXPECT_EQ(h.board().handPowerupId, 1) << "the hammer struck";
    h.runner().Step();
    EXPECT_FALSE(Active()) << "using the hammer ends the second tip";
    EXPECT_EQ(ProfileManager::instance().profile.powerups[0], 2);
}

// While a tip is on screen the move hint and the powerup reminder keep quiet, and the
// pre-level boosters and the praise of a long cascade wait until every tip of the level is
// done.
TEST_F(TutorialHooksTest, HintsRemindersAndBoostersWaitForTheTips) {
    PersistenceObject::CreateObject(h.engine(), {});
    PersistenceObject* app = PersistenceObject::instance();
    ASSERT_NE(app, nullptr);
    for (const bool tip : {true, false}) {
        SCOPED_TRACE(tip ? "a tip on screen" : "no tip");
        if (tip) {
            tutorial->tips.push_back(TapTip(static_cast<int>(tutorial->tips.size()) + 1));
            h.runner().Step();
            ASSERT_TRUE(tutorial->AnyTipActive());
        }
        GameController& game = h.game();
        game.shuldCheckBoostersOnStartup = true;
        app->shuldShowPowerupToolTip = true;
        game.tipTimer = -1000.0f;
        game.pwpReminderTimer = -1000.0f;
        h.runner().Step();
        EXPECT_EQ(h.board().tipShowed, !tip) << "the move hint";
        EXPECT_EQ(game.pwpReminderPlaying, !tip) << "the powerup reminder";
        EXPECT_EQ(game.shuldCheckBoostersOnStartup, tip) << "the boosters";
        // A move's cascade of twenty chips, on a settled board once the boosters are paid.
        game.shuldCheckBoostersOnStartup = false;
        h.board().destroyedChips = 25;
        h.runner().Step();
        EXPECT_EQ(Praises(), tip ? 0 : 1) << "the praise caption";
        if (tip) {
            ASSERT_TRUE(RunUntilShown());
            h.runner().TapAt({0.0f, 4.5f});
            ASSERT_TRUE(h.runner().RunUntil([this] { return !tutorial->AnyTipActive(); }, 60));
            EXPECT_TRUE(tutorial->AllTipsDone());
        }
    }
}

}  // namespace
