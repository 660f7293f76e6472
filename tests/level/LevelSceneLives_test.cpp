/*
 * Starts a level scene on a small board and checks how the get-lives window, the lives and coins
 * strip and the shop are wired together. The layout is checked first, while window and strip are
 * still hidden. Then the window is opened with no lives left and the strip's bag is tapped, which
 * must start closing the window and open the shop with that window to return to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ProfileManager.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/ui/ShopWindowLink.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

// A minimal shop that is open exactly when its object is active and shows nothing of its own, so
// the test sees only what the overlay asks of it.
class TestShop : public engine::Behaviour, public ShopWindowLink {
public:
    // Keeps every window handed over, in order, so a second handover would show up as well as a
    // wrong one.
    std::vector<engine::GameObject*> backWindows;
    void SetBackWindow(engine::GameObject* window) override { backWindows.push_back(window); }
    bool IsOpen() const override { return gameObject().activeSelf(); }
    void Open() override { gameObject().SetActive(true); }
};

// The level's get-lives window is one of the overlay's windows, the strip is the overlay's,
// standing in front of the windows, and the strip's shop bag is the overlay's shop button: it
// puts the shop in the window's place.
TEST(LevelSceneLivesTest, GetLivesWindowAndStripStandInTheLevelsInterface) {
    testing_support::LevelSceneHarness h;
    h.Start("objective: 1 10\n1 2 3 4\n2 3 4 1\n3 4 1 2\n4 1 2 3\n");
    auto* overlay = h.game().uiOverlayGO->GetComponent<UIOverlay>();
    engine::GameObject* windowObject = h.engine().Find("LevelCanvas/SafeArea/WindowOutOfLives");
    ASSERT_NE(windowObject, nullptr);
    auto* window = windowObject->GetComponent<WindowOutOfLives>();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(std::find(overlay->windows.begin(), overlay->windows.end(),
                        engine::Ref<engine::GameObject>(windowObject)),
              overlay->windows.end());
    engine::GameObject* strip = overlay->livesCoinsPanel.get();
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(strip->GetComponent<LivesCoinsPanel>(), nullptr);
    // A higher sibling index is drawn later, which puts the strip over the window.
    EXPECT_GT(strip->transform().GetSiblingIndex(), windowObject->transform().GetSiblingIndex());
    EXPECT_FALSE(windowObject->activeSelf());
    EXPECT_FALSE(strip->activeSelf());

    TestShop* shop = h.engine().CreateObject("Shop")->AddComponent<TestShop>();
    // Objects start active, which this shop would report as already open.
    shop->gameObject().SetActive(false);
    // Both the overlay and the window hold a link to the shop, so both are pointed at the test's
    // one before the window opens.
    overlay->shopWindow = &shop->gameObject();
    window->shopWindow = overlay->shopWindow;
    ProfileManager::instance().profile.lives = 0;
    windowObject->SetActive(true);
    // Gives the window time to come in and the strip time to appear before the tap.
    h.runner().Step(30);
    ASSERT_TRUE(strip->activeSelf());
    EXPECT_EQ(strip->GetComponent<LivesCoinsPanel>()->livesText->text(), "0/5");

    const auto* bag = strip->FindChild("Shop")->GetComponent<engine::ui::RectTransform>();
    // Tapping the bag's place on the screen also proves that nothing in front of it takes the
    // touch.
    h.runner().TapAtScreen(bag->screenCenter());
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->backWindows, std::vector<engine::GameObject*>{windowObject});
}

}  // namespace
