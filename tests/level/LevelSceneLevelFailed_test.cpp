// The level-failed window in the level scene, from the application object to a packaged level:
// the ways a player leaves it, tapped on the screen, through the level's own get-lives window,
// start window, shop and curtain.
#include <gtest/gtest.h>

#include <string>

#include "app/AdsManager.h"
#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/windows/WindowLevelFailed.h"
#include "meta/shop/WindowShop.h"
#include "meta/start/WindowStartLevelNewCG.h"
#include "services/ads/AdCallback.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;

constexpr int kLevel = 13;

class LevelSceneLevelFailedTest : public ::testing::Test {
protected:
    LevelSceneLevelFailedTest() {
        testing_support::ResetApplicationState();
        engine.screen().SetSize(540, 960);
        GameScenes::Register(engine);
        PersistenceObject::CreateObject(engine, {});
        AdsManager::CreateObject(engine);
        runner.Step();
        EXPECT_TRUE(app().SetActiveLevel(kLevel));
        EXPECT_TRUE(engine.scenes().LoadScene(GameScenes::kCoreGame));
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

    template <class W>
    W& Window(const std::string& name) {
        engine::GameObject* object = engine.Find("LevelCanvas/SafeArea/" + name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<W>();
    }
    WindowLevelFailed& failed() { return Window<WindowLevelFailed>("WindowLevelFailed"); }
    WindowOutOfLives& getLives() { return Window<WindowOutOfLives>("WindowOutOfLives"); }
    WindowStartLevelNewCG& start() {
        return Window<WindowStartLevelNewCG>("WindowStartLevelNewCG");
    }
    UIOverlay& overlay() {
        return *GameController::instance()->uiOverlayGO->GetComponent<UIOverlay>();
    }
    PersistenceObject& app() { return *PersistenceObject::instance(); }

    // Switched on as the level's windows switch it on, and fallen in.
    void OpenFailed() {
        failed().gameObject().SetActive(true);
        runner.Step(30);
        ASSERT_TRUE(failed().isOpen());
    }
    void Tap(engine::GameObject* button) {
        ASSERT_TRUE(button != nullptr && button->activeInHierarchy());
        runner.TapAtScreen(button->GetComponent<engine::ui::RectTransform>()->screenCenter());
    }

    testing_support::ServiceFakes fakes;  // before the engine: the ads manager lets go first
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    Profile& profile = ProfileManager::instance().profile;
};

// Out of lives, trying again goes to the get-lives window; five lives bought there bring the
// level-failed window back, whose try again opens the start window, whose Play plays the level
// again.
TEST_F(LevelSceneLevelFailedTest, FromGetLivesBackToLevelFailedAndOnToTheStartWindow) {
    profile.lives = 0;
    profile.coins = 90;
    profile.loseLiveTimestamp = engine.wallClock().Now();
    OpenFailed();
    Tap(failed().tryAgainButtonAlone.get());
    EXPECT_TRUE(failed().closeing);
    runner.Step(30);
    ASSERT_TRUE(getLives().isOpen());
    EXPECT_FALSE(failed().gameObject().activeSelf());

    getLives().GetLivesClicked();
    EXPECT_EQ(profile.lives, 5);
    runner.Step(30);
    ASSERT_TRUE(failed().isOpen()) << "the get-lives window brings it back";
    EXPECT_FALSE(getLives().gameObject().activeSelf());

    Tap(failed().tryAgainButtonAlone.get());
    runner.Step(30);
    ASSERT_TRUE(start().isOpen());
    EXPECT_EQ(start().levelNumber, kLevel);
    EXPECT_FALSE(failed().gameObject().activeSelf());
    start().PlayClicked();
    WaitForLevel();
    EXPECT_EQ(GameController::instance()->levelNumber, kLevel);
}

// The overlay's shop button leaves the window alone while its video runs; after the video it
// puts the shop in its place, and the shop brings it back with its buttons made again. Its
// close button leaves for the map through the curtain.
TEST_F(LevelSceneLevelFailedTest, TheShopButtonWaitsForTheVideoAndTheCloseButtonGoesToTheMap) {
    fakes.adService->SetLoaded(AdKind::RewardedVideo, true);
    profile.lives = 3;
    profile.mana = 0;
    OpenFailed();
    Tap(failed().tryAgainButtonBooster.get());
    ASSERT_TRUE(failed().Block());
    auto* shop = overlay().shopWindow->GetComponent<WindowShop>();
    overlay().ShowShopWindow();
    EXPECT_FALSE(failed().closeing);
    EXPECT_FALSE(shop->IsOpen());

    fakes.adService->Deliver(AdCallback::RewardedVideoClosed);
    runner.Step();
    overlay().ShowShopWindow();
    EXPECT_TRUE(failed().closeing);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->backWindow.get(), &failed().gameObject());
    ASSERT_TRUE(runner.RunUntil(
        [&] { return !shop->startScrollEffect && !failed().gameObject().activeSelf(); }, 120));

    profile.mana = 90;
    shop->CloseClicked();
    runner.Step(30);
    ASSERT_TRUE(failed().isOpen());
    EXPECT_FALSE(failed().tryAgainButtonBooster->activeSelf()) << "the booster is affordable now";
    EXPECT_TRUE(failed().tryAgainButtonAlone->activeSelf());

    Tap(failed().gameObject().FindChild("Panel/Close"));
    EXPECT_EQ(Fader::instance()->sceneToLoad, WindowLevelFailed::kMapScene);
    EXPECT_TRUE(failed().isOpen()) << "it stays until the scene changes";
}

}  // namespace
