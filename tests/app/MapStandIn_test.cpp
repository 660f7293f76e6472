/*
 * Checks the step between two levels: which level comes next, and how the map scene passes it on.
 * The choice is tested alone, with a function saying which levels are packaged. The whole path is
 * then played from the first scene through the title screen and level 1 to the map and on to the
 * next level, with the curtain watched while the map is active.
 */
#include "app/MapStandIn.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/TitleScreenPass.h"

namespace {

// The levels packaged today: 1 to 10, 12 and 13.
bool PackagedNow(int number) {
    return (number >= 1 && number <= 10) || number == 12 || number == 13;
}

// Counts each level from 1 to the game's last as packaged, so that only the end of the game limits
// the choice.
bool AllPackaged(int number) {
    return number >= 1 && number <= Constans::maxLevel;
}

// The map's choice: the level after the highest passed, within the game and the packaged levels.
TEST(MapStandInTest, TheNextLevelFollowsTheHighestPassedWithinThePackagedLevels) {
    struct Case {
        const char* name;
        int highestPassed;
        std::function<bool(int)> packaged;
        int next;
    };
    // With 10 passed, 11 is not packaged and 12 is chosen. With 13 passed nothing packaged
    // follows, so 13 is played again, and 520 repeats in the same way at the game's end. When no
    // level is packaged the answer is 1, whatever was passed.
    const Case cases[] = {
        {"none passed", 0, PackagedNow, 1},
        {"seven passed", 7, PackagedNow, 8},
        {"a level missing is passed over", 10, PackagedNow, 12},
        {"the last packaged level plays again", 13, PackagedNow, 13},
        {"the game's last level", 519, AllPackaged, 520},
        {"the game's last level plays again", 520, AllPackaged, 520},
        {"nothing packaged", 4, [](int) { return false; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MapStandIn::NextLevel(c.highestPassed, c.packaged), c.next);
    }
}

// A level left for the map comes back as the next level, behind a curtain that stays closed
// over the map.
TEST(MapStandInTest, TheMapPlaysOnToTheNextLevelBehindTheClosedCurtain) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    const testing_support::TitleScreenPass title;
    ASSERT_TRUE(engine.scenes().LoadScene(GameScenes::FirstScene()));
    ASSERT_TRUE(testing_support::TitleScreenPass::PressPlay(runner, 200));
    ASSERT_TRUE(runner.RunUntil(
        [] {
            const GameController* game = GameController::instance();
            return game != nullptr && game->IsLevelStarted();
        },
        200));
    EXPECT_EQ(GameController::instance()->levelNumber, 1);

    for (int level = 1; level <= 7; ++level) {
        // The level number is itself the index into levelStats. Marking 1 to 7 makes 7 the highest
        // passed, so the map should choose 8.
        ProfileManager::instance().profile.levelStats[static_cast<size_t>(level)].passed = true;
    }
    Fader::instance()->LoadScene(MapStandIn::kScene);
    ASSERT_TRUE(
        runner.RunUntil([&] { return engine.scenes().activeScene() == MapStandIn::kScene; }, 60));
    bool curtainOpenedOverTheMap = false;
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            // While the map is active this condition only watches the curtain and keeps the run
            // going. Once another scene has taken over, the wait ends as soon as a game controller
            // exists.
            if (engine.scenes().activeScene() != MapStandIn::kScene) {
                return GameController::instance() != nullptr;
            }
            const Fader* curtain = Fader::instance();
            // A curtain with per below 1 is not fully closed, and a missing curtain counts as open
            // too. The flag is only ever raised, so a single open frame is remembered.
            curtainOpenedOverTheMap |= curtain == nullptr || curtain->per < 1.0f;
            return false;
        },
        60));
    EXPECT_EQ(engine.scenes().activeScene(), GameScenes::kCoreGame);
    EXPECT_FALSE(curtainOpenedOverTheMap);
    const PersistenceObject& app = *PersistenceObject::instance();
    EXPECT_EQ(app.levelNumber, 8);
    EXPECT_EQ(app.previousScene, MapStandIn::kScene);
    ASSERT_TRUE(runner.RunUntil([] { return GameController::instance()->IsLevelStarted(); }, 60));
    EXPECT_EQ(GameController::instance()->levelNumber, 8);
    // The profile belongs to a manager shared by the whole process, so the passed levels are
    // cleared for the tests that follow.
    ProfileManager::instance().ClearProfile();
}

}  // namespace
