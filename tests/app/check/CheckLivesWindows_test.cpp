/*
 * Drives the out-of-lives windows by real taps, once over the map's counters and once over a
 * running level. The fixture fixes the clock, resets the application state, marks a rewarded video
 * as loaded and registers the scenes, all before a test loads one. Each test then gets its window
 * from a shared helper that waits for the timed opening, and checks the texts and the windows that
 * the taps lead to.
 */
#include "app/check/CheckLivesWindows.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/check/CheckShopWindow.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/LivesPanel.h"
#include "app/lives/WindowGetExtraLive.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/AdKind.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

class CheckLivesWindowsTest : public ::testing::Test {
protected:
    CheckLivesWindowsTest() {
        runner.SetWallClock(engine::DateTime(2024, 6, 1, 12, 0, 0));
        testing_support::ResetApplicationState();
        // Has to be set before the scene runs: the level window's video button is expected to show
        // because of it.
        fakes.adService->SetLoaded(services::ads::AdKind::RewardedVideo, true);
        GameScenes::Register(engine());
        CheckLivesWindows::Register(engine());
    }
    // The profile belongs to a singleton, so the zero lives and few coins of one test would
    // otherwise reach the next.
    ~CheckLivesWindowsTest() override { ProfileManager::instance().ClearProfile(); }

    engine::Engine& engine() { return runner.engine(); }
    // Loads the scene and runs until `window` has opened, a second after the start.
    engine::GameObject* OpenedWindow(const std::string& scene, const std::string& path) {
        // EXPECT is used throughout because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. A missing window therefore comes back as null, and the
        // caller has to stop on it.
        EXPECT_TRUE(engine().scenes().LoadScene(scene));
        runner.Step();
        engine::GameObject* window = engine().Find(path);
        EXPECT_NE(window, nullptr) << path;
        if (window != nullptr) {
            EXPECT_TRUE(runner.RunUntil([&] { return window->activeSelf(); }, 90));
            // The tolerance is 2.5 / 60 = 0.042 s, two and a half frames of a sixtieth of a
            // second, so an opening that is clearly early fails as well as a late one.
            EXPECT_NEAR(engine().time().time(), CheckLivesWindows::kOpenAfterSeconds, 2.5 / 60.0);
            runner.Step(30);
        }
        return window;
    }
    void Tap(engine::GameObject& object, const std::string& child) {
        runner.TapAtScreen(
            object.FindChild(child)->GetComponent<engine::ui::RectTransform>()->screenCenter());
    }

    // Members are destroyed in reverse order, so the runner with its engine goes first, while the
    // fake services and the data folder still exist.
    engine::TempDataFolder dataFolder;
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
};

// The map's windows on their own: the player is out of lives, the out-of-lives window counts
// down with the strip over it, its close button offers the extra-life window, and the shop
// stand-in takes a player short of coins and sends them back.
TEST_F(CheckLivesWindowsTest, MapWindowsOpenOverTheCountersWithTheStrip) {
    engine::GameObject* window =
        OpenedWindow(CheckLivesWindows::kLivesWindows, "MapCanvas/WindowOutOfLivesMap");
    ASSERT_NE(window, nullptr);
    // Lowered after the window has opened and before the tap on GetLives, which with 40 coins
    // leads to the shop instead of a purchase.
    ProfileManager::instance().profile.coins = 40;
    EXPECT_EQ(engine().Find("MapCanvas/LivesPanel")->GetComponent<LivesPanel>()->counter->text(),
              "0");
    EXPECT_TRUE(engine().Find("MapCanvas/LivesCoinsPanel")->activeSelf());
    // 15 minutes are 900 s, the whole refill period of one life.
    EXPECT_EQ(window->GetComponent<WindowOutOfLivesMap>()->timeTextScript->text(), "15:00");

    Tap(*window, "Panel/GetLives");
    engine::GameObject* shop = engine().Find("MapCanvas/CheckShopWindow");
    EXPECT_TRUE(shop->activeSelf());
    // The shop is active right after the tap, but the window under it is only required to be gone
    // some frames later.
    runner.Step(30);
    EXPECT_FALSE(window->activeSelf());
    Tap(*shop, "Panel/Close");
    EXPECT_TRUE(window->activeSelf()) << "back from the shop";
    // Gives the returning window time to settle, so that the centre of its close button is where
    // the tap lands.
    runner.Step(30);

    Tap(*window, "Panel/Close");
    EXPECT_TRUE(engine().Find("MapCanvas/WindowGetExtraLive")->activeSelf());
}

// The level scene's get-lives window over level 1, with the strip above it.
TEST_F(CheckLivesWindowsTest, GetLivesWindowOpensOverTheLevel) {
    engine::GameObject* window = OpenedWindow(CheckLivesWindows::kOutOfLivesOverLevel,
                                              "LevelCanvas/SafeArea/WindowOutOfLives");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(engine().Find("LevelCanvas/SafeArea/LivesCoinsPanel")->activeSelf());
    EXPECT_TRUE(window->FindChild("Panel/Video")->activeSelf()) << "a video is ready";
    EXPECT_EQ(ProfileManager::instance().profile.lives, 0);
}

}  // namespace
