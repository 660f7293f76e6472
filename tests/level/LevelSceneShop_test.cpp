// The level scene's shop: the overlay's shop button hands the open window over to it, what is
// bought there shows on the level's powerup buttons at once, and closing it brings the window
// back.
#include <gtest/gtest.h>

#include <string>

#include "app/ProfileManager.h"
#include "app/ui/UIOverlay.h"
#include "board/BoardController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Window.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "level/display/MovesPanel.h"
#include "meta/shop/WindowShop.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::LevelSceneHarness;

constexpr const char* kBoard =
    "objective: 1 10\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n";

TEST(LevelSceneShopTest, TheOverlaysShopButtonOpensTheShopWhoseHammersReachTheButton) {
    // The hammer comes with level 8.
    LevelSceneHarness h(540, 960,
                        [] { ProfileManager::instance().profile.levelStats[8].passed = true; });
    h.Start(kBoard);
    GameController& game = h.game();
    ASSERT_TRUE(h.runner().RunUntil([] { return !BoardController::instance()->busy; }, 600));
    auto* overlay = game.uiOverlayGO->GetComponent<UIOverlay>();
    auto* shop = overlay->shopWindow->GetComponent<WindowShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->gameObject().activeSelf());

    engine::GameObject* moreMoves =
        game.movesPortrait->GetComponent<MovesPanel>()->getMoreMovesWindow.get();
    moreMoves->SetActive(true);
    h.runner().Step(30);
    overlay->ShowShopWindow();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(moreMoves->GetComponent<engine::ui::Window>()->closeing);
    EXPECT_EQ(shop->backWindow.get(), moreMoves);
    ASSERT_TRUE(h.runner().RunUntil(
        [&] { return !shop->startScrollEffect && !moreMoves->activeSelf(); }, 120));

    ProfileManager::instance().profile.coins = 1000;
    ProfileManager::instance().profile.powerups[0] = 1;
    shop->PowerupOfferClicked(0);
    auto* hammer = game.powerupButtonsPortrait[0]->GetComponent<PowerupButton>();
    EXPECT_EQ(hammer->count, 4);

    h.runner().RunUntil([&] { return !shop->boughtPopupAnimationInProgress; }, 240);
    shop->CloseClicked();
    EXPECT_TRUE(moreMoves->activeSelf());
    ProfileManager::instance().ClearProfile();
}

// The shop button closes the windows that may give way to the shop, each becoming the shop's
// back window, and leaves the level's other windows (and the shop) as they are.
TEST(LevelSceneShopTest, TheShopButtonClosesExactlyTheWindowsThatMayGiveWay) {
    struct Case {
        const char* window;
        bool givesWay;
    };
    const Case cases[] = {
        {"WindowOutOfMoves", true},        {"WindowGetMoreMoves", true},
        {"WindowLevelFailed", true},       {"WindowBuyPowerups", true},
        {"WindowSettings", true},          {"WindowBuyManaCG", true},
        {"WindowGameOver", false},         {"WindowGiveUp", false},
        {"WindowLevelSummary", false},     {"WindowStartLevelNewCG", false},
        {"WindowActivateBoosters", false},
    };
    LevelSceneHarness h(540, 960);
    h.Start(kBoard);
    ASSERT_TRUE(h.runner().RunUntil([] { return !BoardController::instance()->busy; }, 600));
    auto* overlay = h.game().uiOverlayGO->GetComponent<UIOverlay>();
    auto* shop = overlay->shopWindow->GetComponent<WindowShop>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        engine::GameObject* window =
            h.engine().Find(std::string("LevelCanvas/SafeArea/") + c.window);
        ASSERT_NE(window, nullptr);
        window->SetActive(true);
        h.runner().Step(30);
        overlay->ShowShopWindow();
        EXPECT_EQ(shop->IsOpen(), c.givesWay);
        const auto* asWindow = window->GetComponent<engine::ui::Window>();
        EXPECT_EQ(asWindow != nullptr && asWindow->closeing, c.givesWay);
        if (c.givesWay) {
            EXPECT_EQ(shop->backWindow.get(), window);
            shop->backWindow = nullptr;
            shop->gameObject().SetActive(false);
        }
        window->SetActive(false);
        h.runner().Step(2);
    }
}

// A player who leaves the shop at once gets the window back even though it had not finished
// fading out when the shop came.
TEST(LevelSceneShopTest, AWindowStillFadingOutComesBackWhenTheShopClosesAtOnce) {
    LevelSceneHarness h(540, 960);
    h.Start(kBoard);
    ASSERT_TRUE(h.runner().RunUntil([] { return !BoardController::instance()->busy; }, 600));
    auto* overlay = h.game().uiOverlayGO->GetComponent<UIOverlay>();
    auto* shop = overlay->shopWindow->GetComponent<WindowShop>();
    engine::GameObject* moreMoves =
        h.game().movesPortrait->GetComponent<MovesPanel>()->getMoreMovesWindow.get();
    moreMoves->SetActive(true);
    h.runner().Step(30);
    overlay->ShowShopWindow();
    h.runner().Step(2);
    ASSERT_TRUE(moreMoves->activeSelf()) << "still fading out";
    shop->CloseClicked();
    h.runner().Step(120);
    EXPECT_TRUE(moreMoves->activeSelf());
    EXPECT_FALSE(moreMoves->GetComponent<engine::ui::Window>()->closeing);
}

}  // namespace
