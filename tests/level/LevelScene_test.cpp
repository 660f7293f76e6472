/*
 * Tests the level scene as LevelSceneHarness assembles it, from its wiring up to real taps. Each
 * test makes its own harness and reaches the scene's objects through the game controller the
 * harness hands out, using On to get from an object reference to the widget on it. The wiring
 * tests and the summary test never call Start; the two tap tests start a level from a board text
 * first. Where a check depends on layout or on a window opening or closing, the runner is stepped
 * between the change and the check.
 */
#include "level/LevelScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ProfileManager.h"
#include "app/ui/UIOverlay.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/buttons/MenuButton.h"
#include "level/buttons/PowerupButton.h"
#include "level/captions/LevelCopmpleteCaption.h"
#include "level/display/MovesPanel.h"
#include "level/display/PointsLabel.h"
#include "level/display/PointsProgress.h"
#include "level/display/Star.h"
#include "level/objectives/Objective.h"
#include "level/tutorial/Tutorial.h"
#include "level/windows/WindowActivateBoosters.h"
#include "level/windows/WindowBuyPowerupsNew.h"
#include "level/windows/WindowLevelSummary.h"
#include "level/windows/WindowOutOfMoves.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::LevelSceneHarness;
using Ref = engine::Ref<engine::GameObject>;

// Eight rows of eight in which each row is the one above shifted by one, so neighbours across and
// down always differ and no line stands ready at the start. For example, the fourth piece of the
// third row is 2, with 1 to its left and above it and 3 below. The tests put an objective line in
// front of this text, so it has to begin directly with a row.
constexpr const char* kBoard =
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n";

// Gives null both for an empty reference and for an object without the component, so a single null
// check covers the two cases. Code that goes on to use the result needs that check first.
template <class T>
T* On(const Ref& object) {
    return object.get() != nullptr ? object->GetComponent<T>() : nullptr;
}

// Every object the level controller is wired to stands in the scene, with the widget the
// controller and the board take from it.
TEST(LevelSceneTest, EverySceneWiredObjectStandsWithItsWidget) {
    // Start is not called, so what follows sees the wiring as the harness's construction leaves
    // it, with no level begun.
    LevelSceneHarness h;
    const GameController& game = h.game();
    // Pairs a printable name with the address of the controller's own field. A reference newly
    // added to the controller is not covered until it gets a row here.
    const std::vector<std::pair<const char*, const Ref*>> objects = {
        {"canvasBackground", &game.canvasBackground},
        {"mainPanelPortrait", &game.mainPanelPortrait},
        {"movesPortrait", &game.movesPortrait},
        {"finisherStartPositionPortrait", &game.finisherStartPositionPortrait},
        {"thiefChargerStartPositionPortrait", &game.thiefChargerStartPositionPortrait},
        {"pointsLabelPortrait", &game.pointsLabelPortrait},
        {"pointsProgressPortrait", &game.pointsProgressPortrait},
        {"starsAreaPortrait", &game.starsAreaPortrait},
        {"objectivesAreaPortrait", &game.objectivesAreaPortrait},
        {"powerupPanelPortrait", &game.powerupPanelPortrait},
        {"powerupToolTipPortrait", &game.powerupToolTipPortrait},
        {"powerupToolTipPortraitFlip", &game.powerupToolTipPortraitFlip},
        {"portraitBumperTop", &game.portraitBumperTop},
        {"portraitBumperBottom", &game.portraitBumperBottom},
        {"mainPanelLandscape", &game.mainPanelLandscape},
        {"mainPanelContainerLandscape", &game.mainPanelContainerLandscape},
        {"movesLandscape", &game.movesLandscape},
        {"finisherStartPositionLandscape", &game.finisherStartPositionLandscape},
        {"thiefChargerStartPositionLandscape", &game.thiefChargerStartPositionLandscape},
        {"pointsLabelLandscape", &game.pointsLabelLandscape},
        {"pointsProgressLandscape", &game.pointsProgressLandscape},
        {"starsAreaLandscape", &game.starsAreaLandscape},
        {"objectivesAreaLandscape", &game.objectivesAreaLandscape},
        {"powerupPanelLandscape", &game.powerupPanelLandscape},
        {"powerupPanelContainerLandscape", &game.powerupPanelContainerLandscape},
        {"powerupToolTipLandscape", &game.powerupToolTipLandscape},
        {"landscapeBumperLeft", &game.landscapeBumperLeft},
        {"landscapeBumperRight", &game.landscapeBumperRight},
        {"uiOverlayGO", &game.uiOverlayGO},
        {"levelSummaryWindow", &game.levelSummaryWindow},
        {"levelCompletedCaption", &game.levelCompletedCaption},
        {"outOfMovesWindow", &game.outOfMovesWindow},
        {"gameOverWindow", &game.gameOverWindow},
        {"settingsWindow", &game.settingsWindow},
        {"rewardWindow", &game.rewardWindow},
        {"cheatsConsole", &game.cheatsConsole},
        {"cheatsButton", &game.cheatsButton},
        {"skipFinisherButton", &game.skipFinisherButton},
        {"tutorial", &game.tutorial},
        {"coinsPanelCoin", &game.coinsPanelCoin},
        {"livesPanelLive", &game.livesPanelLive},
        {"missionRewardsPopup", &game.missionRewardsPopup},
    };
    // EXPECT and not ASSERT, so one run names every missing object and does not stop at the first.
    for (const auto& [name, object] : objects) {
        EXPECT_NE(object->get(), nullptr) << name;
    }
    // These carry no name, so a failure tells that one of the five safe-area references is empty
    // but not which.
    for (const auto* rect :
         {&game.safeAreaUIContainer, &game.safeAreaUICoverLeft, &game.safeAreaUICoverRight,
          &game.safeAreaUICoverUp, &game.safeAreaUICoverDown}) {
        EXPECT_NE(rect->get(), nullptr);
    }

    EXPECT_NE(On<MovesPanel>(game.movesPortrait), nullptr);
    EXPECT_NE(On<MovesPanel>(game.movesLandscape), nullptr);
    EXPECT_NE(On<PointsLabel>(game.pointsLabelPortrait), nullptr);
    EXPECT_NE(On<PointsLabel>(game.pointsLabelLandscape), nullptr);
    EXPECT_NE(On<PointsProgress>(game.pointsProgressPortrait), nullptr);
    EXPECT_NE(On<PointsProgress>(game.pointsProgressLandscape), nullptr);
    // Both layouts have their own three objective slots and three stars; the index printed is the
    // slot counted from zero.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(On<Objective>(game.objectivesPortrait[i]), nullptr) << i;
        EXPECT_NE(On<Objective>(game.objectivesLandscape[i]), nullptr) << i;
        EXPECT_NE(On<Star>(game.starsPortrait[i]), nullptr) << i;
        EXPECT_NE(On<Star>(game.starsLandscape[i]), nullptr) << i;
    }
    for (size_t i = 0; i < 5; ++i) {
        for (const auto* buttons : {&game.powerupButtonsPortrait, &game.powerupButtonsLandscape}) {
            const PowerupButton* button = On<PowerupButton>((*buttons)[i]);
            // Has to stop the test, because the next two lines read through the button.
            ASSERT_NE(button, nullptr) << i;
            // Ids count from one while the arrays count from zero: slot 0 holds id 1 and slot 4
            // holds id 5. A button wired into the wrong slot shows here.
            EXPECT_EQ(button->id, static_cast<int>(i) + 1);
            EXPECT_NE(On<WindowBuyPowerupsNew>(button->buyPowerupsWindow), nullptr);
        }
    }
    EXPECT_NE(On<UIOverlay>(game.uiOverlayGO), nullptr);
    EXPECT_NE(On<WindowLevelSummary>(game.levelSummaryWindow), nullptr);
    EXPECT_NE(On<WindowOutOfMoves>(game.outOfMovesWindow), nullptr);
    EXPECT_NE(On<WindowActivateBoosters>(game.rewardWindow), nullptr);
    EXPECT_NE(On<Tutorial>(game.tutorial), nullptr);
    EXPECT_NE(On<MissionRewardsPopup>(game.missionRewardsPopup), nullptr);
    EXPECT_NE(On<LevelCopmpleteCaption>(game.levelCompletedCaption), nullptr);
    // The clip the bonus phase follows is on the first animation under the caption.
    const auto* animation =
        game.levelCompletedCaption->GetComponentInChildren<engine::Animation>(true);
    // The clip lookup below goes through this pointer, so a missing animation ends the test here.
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animation->GetClip(LevelCopmpleteCaption::kClip), nullptr);

    // Every template the controller and the board spawn is registered.
    for (const std::string* name : std::initializer_list<const std::string*>{
             &game.objectiveChargerTemplate, &game.finisherChargerTemplate,
             &game.pointsCaptionTemplate, &game.praiseCaptionTemplate, &game.coinCaptionTemplate,
             &game.counterCaptionTemplate, &game.monsterCaptionTemplate,
             &BoardController::instance()->thiefChargerTemplate}) {
        // Templates are held as names and not as references, so the null checks above cannot
        // notice one that was never registered; the name has to be looked up in the engine.
        EXPECT_TRUE(h.engine().templates().Has(*name)) << *name;
    }
}

// The windows start switched off and the dimming knows every one that a player opens.
TEST(LevelSceneTest, TheWindowsWaitSwitchedOffBehindTheOverlay) {
    LevelSceneHarness h;
    const GameController& game = h.game();
    const UIOverlay& overlay = *On<UIOverlay>(game.uiOverlayGO);
    // Compares addresses, so the overlay must list the very object the button or controller opens;
    // another window of the same name would not count.
    const auto listed = [&](const engine::GameObject* window) {
        for (const auto& entry : overlay.windows) {
            if (entry.get() == window) {
                return true;
            }
        }
        return false;
    };
    const auto* menu = game.mainPanelPortrait->GetComponentInChildren<MenuButton>();
    const auto* moves = On<MovesPanel>(game.movesPortrait);
    const auto* hammer = On<PowerupButton>(game.powerupButtonsPortrait[0]);
    ASSERT_NE(menu, nullptr);
    // Four of these windows come from the controller and three from the widgets that open them, so
    // the widgets' own references are checked against the overlay as well.
    for (const engine::GameObject* window :
         {game.outOfMovesWindow.get(), game.gameOverWindow.get(), game.settingsWindow.get(),
          game.levelSummaryWindow.get(), menu->settingsWindow.get(),
          moves->getMoreMovesWindow.get(), hammer->buyPowerupsWindow.get()}) {
        // Stops here on an empty reference, since the failure messages below already ask the
        // window for its name.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->activeSelf()) << window->name();
        EXPECT_TRUE(listed(window)) << window->name();
    }
    // These three are checked just for being switched off; whether the overlay lists them is not
    // asked.
    EXPECT_FALSE(game.rewardWindow->activeSelf());
    EXPECT_FALSE(game.levelCompletedCaption->activeSelf());
    EXPECT_FALSE(game.skipFinisherButton->activeSelf());
}

// The buttons on the panels take the player's taps where they are drawn, in either layout: the
// moves open the more-moves window, the menu button the settings, and a powerup that has been
// introduced is picked.
TEST(LevelSceneTest, ThePanelsButtonsTakeTapsWhereTheyStand) {
    // The first pair is taller than wide and gives portrait, the second gives landscape. Each pass
    // builds a fresh harness, so no window or selection carries over from one layout to the other.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The hammer comes with level 8. Level 4 has no tips that would lock the buttons.
        LevelSceneHarness h(width, height,
                            [] { ProfileManager::instance().profile.levelStats[8].passed = true; });
        h.Start(std::string("objective: 1 10\n") + kBoard, 4);
        GameController& game = h.game();
        // The taps must wait until the board has settled. The limit makes a board that never comes
        // to rest fail here and not hang the test.
        ASSERT_TRUE(h.runner().RunUntil([] { return !BoardController::instance()->busy; }, 600));
        ASSERT_TRUE(game.IsLevelStarted());
        const bool portrait = width < height;
        // TapAt is given world coordinates, so the place to tap is read from the object's
        // transform at that moment and follows the layout.
        const auto world = [](const Ref& object) { return object->transform().position().xy(); };

        h.runner().TapAt(world(portrait ? game.movesPortrait : game.movesLandscape));
        // Taken from the portrait panel even when the landscape one was tapped, so the landscape
        // pass also requires both panels to open the same window.
        engine::GameObject* moreMoves =
            On<MovesPanel>(game.movesPortrait)->getMoreMovesWindow.get();
        EXPECT_TRUE(moreMoves->activeSelf());
        // Shows that the tap reached the moves panel and not the menu button too.
        EXPECT_FALSE(game.settingsWindow->activeSelf());
        // The window is closed directly and a frame is run before the next tap, so the menu button
        // is tried with no window left open from this step.
        moreMoves->SetActive(false);
        h.runner().Step();

        // The menu button hangs under a different panel in each layout: the main panel in
        // portrait, the powerup panel in landscape.
        const auto& panel = portrait ? game.mainPanelPortrait : game.powerupPanelLandscape;
        const auto* menu = panel->GetComponentInChildren<MenuButton>();
        h.runner().TapAt(menu->transform().position().xy());
        EXPECT_TRUE(game.settingsWindow->activeSelf());
        game.settingsWindow->SetActive(false);
        h.runner().Step();

        const auto& buttons = portrait ? game.powerupButtonsPortrait : game.powerupButtonsLandscape;
        auto* hammer = On<PowerupButton>(buttons[0]);
        hammer->Set(3);
        // Makes sure the button can be used before it is tapped, so a failed selection below
        // points to the tap itself.
        ASSERT_TRUE(hammer->IsEnabled());
        EXPECT_FALSE(hammer->lockObject->activeSelf());
        // The profile was given a pass for level 8 alone, so the second button staying locked
        // shows that the lock is decided for each powerup separately.
        EXPECT_TRUE(On<PowerupButton>(buttons[1])->lockObject->activeSelf()) << "not yet met";
        h.runner().TapAt(world(buttons[0]));
        EXPECT_TRUE(hammer->IsSelected());
        EXPECT_TRUE(hammer->marker->activeSelf());
    }
    // The profile is shared by the whole process and outlives the harness, so the pass given to
    // level 8 is removed before other tests run.
    ProfileManager::instance().ClearProfile();
}

// The skip button of the bonus phase takes its tap on the level's canvas and tells the level
// controller, which lets the bonus phase go.
TEST(LevelSceneTest, TheSkipButtonSkipsTheBonusPhase) {
    LevelSceneHarness h;
    h.Start(std::string("objective: 1 10\n") + kBoard);
    GameController& game = h.game();
    // The scene starts with this button switched off. Turning it on by hand tests the tap without
    // having to play through to the bonus phase.
    game.skipFinisherButton->SetActive(true);
    h.runner().Step();
    const auto* rect = game.skipFinisherButton->GetComponent<engine::ui::RectTransform>();
    // The centre tapped below comes from the layout, which is why a frame is run after switching
    // the button on and the result is confirmed here.
    ASSERT_TRUE(rect->laidOut());
    // The button is placed by a RectTransform, so the tap is given in screen coordinates, unlike
    // the world positions used for the panels.
    h.runner().TapAtScreen(rect->screenCenter());
    EXPECT_TRUE(game.skipFinisher);
}

// The level-summary window shows the result it was handed as it opens: the level, the points
// with the best score, and, once they have come one by one, the stars won.
TEST(LevelSceneTest, TheLevelSummaryShowsTheResultItWasGiven) {
    LevelSceneHarness h;
    engine::GameObject& window = *h.game().levelSummaryWindow;
    // Prepare comes before the window is switched on, since the window shows what it holds as it
    // opens. Here 5430 points stay under the best score of 6000, so the two texts must differ.
    window.GetComponent<WindowLevelSummary>()->Prepare(12, true, 0, 2, 5430, 6000, 2, 0);
    window.SetActive(true);
    h.runner().Step();
    // Paths run from the window's root, so renaming or moving a node in the scene means changing
    // them here too.
    const auto text = [&](const char* path) {
        return window.FindChild(path)->GetComponent<engine::ui::Text>()->PlainText();
    };
    EXPECT_EQ(text("Area/Panel/Header/Title"), "Level 12");
    EXPECT_EQ(text("Area/Panel/Info/Points/Text"), "5430");
    EXPECT_EQ(text("Area/Panel/Info/BestScore/Text"), "Best Score: 6000");
    // Asks for the state in the hierarchy, so a star switched on under a hidden slot does not pass
    // as shown.
    const auto star = [&](const char* name) {
        return window.FindChild(std::string("Area/Panel/Stars/") + name)->activeInHierarchy();
    };
    EXPECT_FALSE(star("Slot1/Star1")) << "not before the window has fallen in";
    // One frame after opening the first star is still hidden; these further frames leave time for
    // both stars won to arrive.
    h.runner().Step(120);
    EXPECT_TRUE(star("Slot1/Star1"));
    EXPECT_TRUE(star("Slot2/Star2"));
    EXPECT_FALSE(star("Slot3/Star3"));
    // The third star was not won and stays hidden, yet its image must already carry the star
    // sprite.
    EXPECT_EQ(window.FindChild("Area/Panel/Stars/Slot3/Star3")
                  ->GetComponent<engine::ui::Image>()
                  ->sprite(),
              "Summary/star");
}

}  // namespace
