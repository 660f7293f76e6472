#include "app/check/CheckStartLevel.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/start/WindowStartLevelNew.h"
#include "tests/support/ApplicationReset.h"

namespace {

// The check scene opens the map's start window on level 13 for a new player (200 mana, the
// extra-moves booster pointed out); the player taps that booster and Play on the screen, and
// the level that loads through the curtain pays for it.
TEST(CheckStartLevelTest, TheBoosterPickedOnTheScreenIsPaidByTheLevel) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    engine.screen().SetSize(540, 960);
    GameScenes::Register(engine);
    CheckStartLevel::Register(engine);
    // As when the game came through its first scene; the scene's own copy gives way to it.
    PersistenceObject::CreateObject(engine, {});
    ASSERT_TRUE(engine.scenes().LoadScene(CheckStartLevel::kStartLevel));
    runner.Step();
    engine::GameObject* object = engine.Find("WindowsCanvas/WindowStartLevelNew");
    ASSERT_NE(object, nullptr);
    WindowStartLevelNew& window = *object->GetComponent<WindowStartLevelNew>();
    ASSERT_TRUE(runner.RunUntil([&] { return window.isOpen(); }, 10));
    runner.Step(40);  // fallen in, fitted to the screen

    EXPECT_EQ(PersistenceObject::instance()->levelNumber, CheckStartLevel::kLevel);
    EXPECT_EQ(window.header->PlainText(), "Level 13");
    EXPECT_EQ(window.manaLabel->text(), "200");
    EXPECT_TRUE(window.boostersTutorial[0]->activeSelf());
    const auto centre = [](const engine::Ref<engine::GameObject>& button) {
        return button->GetComponent<engine::ui::RectTransform>()->screenCenter();
    };
    runner.TapAtScreen(centre(window.boosters[0].button));
    EXPECT_TRUE(window.boosterSelected[0]);
    EXPECT_EQ(window.manaLabel->text(), "110");
    runner.TapAtScreen(centre(window.playButton));

    ASSERT_TRUE(runner.RunUntil(
        [] {
            const GameController* game = GameController::instance();
            return game != nullptr && game->IsLevelStarted();
        },
        600));
    EXPECT_EQ(GameController::instance()->levelNumber, CheckStartLevel::kLevel);
    ASSERT_TRUE(
        runner.RunUntil([] { return ProfileManager::instance().profile.mana == 110; }, 600));
    EXPECT_FALSE(PersistenceObject::instance()->boosterSelected[0]);
}

}  // namespace
