#include "meta/start/WindowStartLevelNewCG.h"

#include <gtest/gtest.h>

#include <array>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "level/GameController.h"
#include "meta/start/ObjectiveUI.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/StartWindows.h"

namespace {

using testing_support::StartWindows;

// The game from its application object to a packaged level played in the level scene, whose
// interface holds the level scene's start window.
class WindowStartLevelNewCGTest : public ::testing::Test {
protected:
    WindowStartLevelNewCGTest() {
        testing_support::ResetApplicationState();
        GameScenes::Register(engine);
        PersistenceObject::CreateObject(engine, {});
        runner.Step();
    }

    // Plays level `number` in a new level scene, up to its start.
    void Play(int number) {
        ASSERT_TRUE(app().SetActiveLevel(number));
        ASSERT_TRUE(engine.scenes().LoadScene(GameScenes::kCoreGame));
        WaitForLevel();
    }

    // Until a new level scene has started its level.
    void WaitForLevel() {
        const GameController* before = GameController::instance();
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                const GameController* game = GameController::instance();
                return game != nullptr && game != before && game->IsLevelStarted();
            },
            600));
        runner.Step();
    }

    PersistenceObject& app() { return *PersistenceObject::instance(); }
    WindowStartLevelNewCG& window() {
        engine::GameObject* object = engine.Find("LevelCanvas/SafeArea/WindowStartLevelNewCG");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<WindowStartLevelNewCG>();
    }

    // What the level-failed window does after the player watched the video for a retry with a
    // booster: the extra-moves booster's price in mana, then the start window with it picked.
    void RetryWithBooster() {
        const int price = Constans::boosterManaPrice[0];
        profile.mana += price;
        ProfileManager::instance().Save();
        DatabaseManager::instance().DeltaEvent(TQD::MANA, price);
        window().Prepare(profile.levelStats[static_cast<size_t>(app().levelNumber)].stars,
                         profile.mana);
        window().SelectBooster(0);
        window().gameObject().SetActive(true);
        runner.Step();
    }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    Profile& profile = ProfileManager::instance().profile;
};

// The retry with a booster on 10 mana: the window opens on 100 in the profile with booster 0
// picked and a preview of 10; Play plays the level again, which takes the 90 as it starts.
TEST_F(WindowStartLevelNewCGTest, ARetryWithTheBoosterIsPaidByTheLevelAgain) {
    Play(13);
    profile.onlineProfile = true;
    profile.mana = 10;
    RetryWithBooster();
    EXPECT_EQ(profile.mana, 100);
    EXPECT_EQ(window().mana, 10);
    EXPECT_EQ(StartWindows::BoosterLooks(window()), "TGG");
    // The level behind is dimmed and holds still.
    runner.Step();
    EXPECT_TRUE(GameController::instance()->AnyWindowActive());

    runner.Step(30);
    window().PlayClicked();
    EXPECT_EQ(app().boosterSelected, (std::array<bool, 3>{true, false, false}));
    EXPECT_TRUE(app().shuldShowPowerupToolTip);
    WaitForLevel();
    ASSERT_TRUE(runner.RunUntil([&] { return profile.mana == 10; }, 600));
    EXPECT_EQ(DatabaseManager::instance().transactions.mana, 0);  // +90 for the video, −90 paid
    EXPECT_EQ(app().boosterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(app().shuldShowPowerupToolTip);
    EXPECT_EQ(GameController::instance()->levelNumber, 13);
}

// Play without a pick still asks the level for its powerup tooltip.
TEST_F(WindowStartLevelNewCGTest, PlayWithoutPicksAsksForThePowerupTooltip) {
    Play(13);
    window().Prepare(0, profile.mana);
    window().gameObject().SetActive(true);
    runner.Step(30);
    window().PlayClicked();
    EXPECT_EQ(app().boosterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(app().shuldShowPowerupToolTip);
    EXPECT_EQ(Fader::instance()->sceneToLoad, GameScenes::kCoreGame);
}

// The close button goes to the map at once, even while the window is still falling in.
TEST_F(WindowStartLevelNewCGTest, CloseGoesToTheMapWhileTheWindowFallsIn) {
    Play(13);
    window().Prepare(0, profile.mana);
    window().gameObject().SetActive(true);
    runner.Step(2);
    window().CloseClicked();
    EXPECT_EQ(Fader::instance()->sceneToLoad, "Map");
    engine::Log::SetStderrEnabled(false);  // no map yet: the curtain says so and opens again
    runner.Step(60);
    engine::Log::SetStderrEnabled(true);
}

// The monster objective shows the picture the level scene loaded for its monster.
TEST_F(WindowStartLevelNewCGTest, TheMonsterObjectiveShowsTheRunningLevelsMonster) {
    Play(12);
    ASSERT_FALSE(GameController::instance()->monsterSprite.empty());
    window().Prepare(0, profile.mana);
    window().gameObject().SetActive(true);
    runner.Step();
    const ObjectiveUI& slot = *window().objectives[5];
    EXPECT_TRUE(slot.iconMonster->activeSelf());
    EXPECT_EQ(slot.monsterImage->sprite(), GameController::instance()->monsterSprite);
}

}  // namespace
