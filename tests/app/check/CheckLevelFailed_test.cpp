#include "app/check/CheckLevelFailed.h"

#include <gtest/gtest.h>

#include <array>

#include "app/AdsManager.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/windows/WindowLevelFailed.h"
#include "meta/start/WindowStartLevelNewCG.h"
#include "services/ads/AdCallback.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;

// The check scene opens the window over level 13 with the third slot counting down and the
// video offer; the player taps the offer, watches the video to its end, and Play on the start
// window that follows plays the level again, which takes the booster's price back.
TEST(CheckLevelFailedTest, TheVideoOfferTappedOnTheScreenPlaysTheLevelWithTheBooster) {
    testing_support::ServiceFakes fakes;
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    engine.screen().SetSize(960, 540);
    GameScenes::Register(engine);
    CheckLevelFailed::Register(engine);
    // As when the game came through its first scene; the scene's own copy gives way to it.
    PersistenceObject::CreateObject(engine, {});
    AdsManager::CreateObject(engine);
    fakes.adService->SetLoaded(AdKind::RewardedVideo, true);
    fakes.adService->SetOnShow(AdKind::RewardedVideo, {AdCallback::RewardedVideoFinished,
                                                       AdCallback::RewardedVideoClosed});
    ASSERT_TRUE(engine.scenes().LoadScene(CheckLevelFailed::kLevelFailedOverLevel));
    runner.Step();
    engine::GameObject* object = engine.Find("LevelCanvas/SafeArea/WindowLevelFailed");
    ASSERT_NE(object, nullptr);
    WindowLevelFailed& window = *object->GetComponent<WindowLevelFailed>();
    ASSERT_TRUE(runner.RunUntil([&] { return window.isOpen(); }, 600));
    runner.Step(30);

    const Profile& profile = ProfileManager::instance().profile;
    EXPECT_EQ(PersistenceObject::instance()->levelNumber, CheckLevelFailed::kLevel);
    EXPECT_EQ(profile.mana, 89);
    EXPECT_EQ(window.livesText[2]->text(), "13:20");
    const auto centre = [](const engine::Ref<engine::GameObject>& button) {
        return button->GetComponent<engine::ui::RectTransform>()->screenCenter();
    };
    ASSERT_TRUE(window.tryAgainButtonBooster->activeSelf());
    runner.TapAtScreen(centre(window.tryAgainButtonBooster));
    runner.Step(30);

    EXPECT_EQ(profile.mana, 179);
    auto& start = *engine.Find("LevelCanvas/SafeArea/WindowStartLevelNewCG")
                       ->GetComponent<WindowStartLevelNewCG>();
    ASSERT_TRUE(start.isOpen());
    EXPECT_EQ(start.boosterSelected, (std::array<bool, 3>{true, false, false}));
    runner.TapAtScreen(centre(start.playButton));
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            const GameController* game = GameController::instance();
            return game != nullptr && game->IsLevelStarted() && profile.mana == 89;
        },
        900));
    EXPECT_EQ(GameController::instance()->levelNumber, CheckLevelFailed::kLevel);
}

}  // namespace
