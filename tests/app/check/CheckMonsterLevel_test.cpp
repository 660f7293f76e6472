#include "app/check/CheckMonsterLevel.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "tests/support/ApplicationReset.h"

namespace {

// A new profile has passed no level, so every powerup button would stay locked on level 12;
// the check scene plays that level, its monster on the board, with all five open and showing
// the profile's counts.
TEST(CheckMonsterLevelTest, PlaysTheMonsterLevelWithEveryPowerupOpen) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckMonsterLevel::Register(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(CheckMonsterLevel::kMonsterLevel));
    runner.Step();
    GameController* game = GameController::instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(runner.RunUntil([&] { return game->IsLevelStarted(); }, 120));
    runner.Step();

    EXPECT_EQ(game->levelNumber, CheckMonsterLevel::kLevel);
    ASSERT_NE(BoardController::instance(), nullptr);
    EXPECT_NE(BoardController::instance()->monster.get(), nullptr);
    const auto& counts = ProfileManager::instance().profile.powerups;
    for (const auto* buttons :
         {&game->powerupButonsPortraitScript, &game->powerupButonsLandscapeScript}) {
        for (size_t i = 0; i < buttons->size(); ++i) {
            SCOPED_TRACE(i);
            const PowerupButton* button = (*buttons)[i].get();
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->IsEnabled());
            EXPECT_EQ(button->count, counts[i]);
        }
    }
}

}  // namespace
