#include "app/lives/WindowOutOfLives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TimeEventsManager.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/UIOverlay.h"
#include "engine/ui/Text.h"
#include "tests/app/lives/LivesTest.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;
using Lines = std::vector<std::string>;

class WindowOutOfLivesTest : public lives_test::LivesTest {
protected:
    WindowOutOfLivesTest() {
        window = WindowOutOfLives::CreateObject(engine(), canvas->transform());
        window->shopWindow = &shop->gameObject();
        window->levelFailedWindow = other;
        runner.Step();
    }

    WindowOutOfLives* window = nullptr;
};

// Both out-of-lives windows sell the refill alike: short of the price they send the player to
// the shop, which will bring them back here; with the price they take it, fill the lives and
// leave the refill countdown where it was.
TEST_F(WindowOutOfLivesTest, FiveLivesForTheirPriceOrTheShopWhenTheCoinsAreShort) {
    struct Case {
        const char* name;
        bool map;
        int coins;
    };
    const Case cases[] = {{"level, 89 coins", false, 89},
                          {"level, 90 coins", false, 90},
                          {"map, 89 coins", true, 89},
                          {"map, 90 coins", true, 90}};
    WindowOutOfLivesMap* mapWindow = Build<WindowOutOfLivesMap>();
    mapWindow->shopWindow = &shop->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetSyncManager();
        OutOfLives(300);
        profile().coins = c.coins;
        shop->gameObject().SetActive(false);
        shop->backWindows.clear();
        other->SetActive(false);
        engine::ui::Window* shown = c.map ? static_cast<engine::ui::Window*>(mapWindow) : window;
        Open(shown);
        ads().firstShow = true;
        Forget();

        if (c.map) {
            mapWindow->GetLivesClicked();
        } else {
            window->GetLivesClicked();
        }
        EXPECT_TRUE(shown->closeing);
        EXPECT_EQ(clicks(), 1);
        const bool bought = c.coins >= 90;
        EXPECT_EQ(shop->gameObject().activeSelf(), !bought);
        EXPECT_EQ(shop->backWindows, bought
                                         ? std::vector<engine::GameObject*>{}
                                         : std::vector<engine::GameObject*>{&shown->gameObject()});
        EXPECT_EQ(profile().coins, bought ? 0 : c.coins);
        EXPECT_EQ(profile().lives, bought ? 5 : 0);
        EXPECT_EQ(profile().loseLiveTimestamp, kNow - engine::TimeSpan(0, 0, 0, 300));
        EXPECT_EQ(DatabaseManager::instance().transactions.coins, bought ? -90 : 0);
        EXPECT_EQ(ads().firstShow, !bought) << "the purchase stamps the interstitial timer";
        EXPECT_EQ(other->activeSelf(), bought && !c.map) << "the level-failed window again";
        const Lines purchase = {
            R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Gold","itemId":"5Lives","itemType":"Continuity_5Lives","price":90})"};
        EXPECT_EQ(analytics(), bought ? purchase : Lines{});
        runner.Step(30);
        EXPECT_FALSE(shown->gameObject().activeSelf());
    }
}

// A full row of lives, a window on its way out and a running video all leave the buy button
// silent, without a purchase.
TEST_F(WindowOutOfLivesTest, IgnoredPressesBuyNothingAndPlayNoSound) {
    profile().coins = 500;
    OutOfLives();
    Open(window);
    profile().lives = 5;
    Forget();
    window->GetLivesClicked();
    EXPECT_FALSE(window->closeing);
    runner.Step();
    ASSERT_TRUE(window->closeing) << "a life is there: it leaves";
    OutOfLives();
    Forget();
    window->GetLivesClicked();
    EXPECT_EQ(clicks(), 0);
    runner.Step(30);

    VideoReady();
    Open(window);
    window->FreeLifeClicked();
    Forget();
    window->GetLivesClicked();
    window->ContinueClicked();
    window->FreeLifeClicked();
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(profile().coins, 500);
    EXPECT_EQ(profile().lives, 0);
    EXPECT_FALSE(window->closeing);
}

// One life for a watched video: the countdown starts again from now; the window goes back to
// the level-failed window once the video has closed, not before.
TEST_F(WindowOutOfLivesTest, AWatchedVideoGivesOneLifeAndRestartsTheCountdown) {
    adService().SetPredictedEcpm(AdKind::RewardedVideo, 1.2345);
    OutOfLives(600);
    Open(window);
    EXPECT_FALSE(window->videoButton->activeSelf()) << "no video is offered when none is ready";
    window->FreeLifeClicked();
    EXPECT_TRUE(adService().shows().empty());
    window->ContinueClicked();
    runner.Step(30);

    VideoReady();
    OutOfLives(600);
    Open(window);
    EXPECT_TRUE(window->videoButton->activeSelf());
    EXPECT_TRUE(window->videoText->activeSelf());
    ads().firstShow = true;
    Forget();
    window->FreeLifeClicked();
    EXPECT_EQ(adService().placementsShown(AdKind::RewardedVideo), Lines{"ExtraLife_Level"});
    EXPECT_TRUE(window->Block());
    EXPECT_FALSE(ads().firstShow);
    EXPECT_EQ(clicks(), 1);

    runner.AdvanceWallClock(engine::TimeSpan(0, 0, 0, 40));
    EndVideo({AdCallback::RewardedVideoFinished});
    EXPECT_EQ(profile().lives, 1);
    EXPECT_EQ(profile().loseLiveTimestamp, kNow + engine::TimeSpan(0, 0, 0, 40));
    EXPECT_EQ(
        analytics(),
        (Lines{
            R"(eventAnalytics.customEvent RewardedVideoWatched {"PlacementId":"ExtraLife_Level"})",
            R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"ExtraLife_Level","itemType":"RewardedVideo","price":123})"}));
    runner.Step(3);
    EXPECT_FALSE(window->closeing) << "the video is still on screen";

    EndVideo({AdCallback::RewardedVideoClosed});
    EXPECT_FALSE(window->Block());
    runner.Step();
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(other->activeSelf());
}

// A video life never makes a sixth: lives the refill timer brought while the video ran stay
// as they are. And a video the window did not start (the level-failed window's) gives nothing.
TEST_F(WindowOutOfLivesTest, AVideoLifeNeverRaisesTheLivesAboveFive) {
    VideoReady();
    OutOfLives(600);
    Open(window);
    window->FreeLifeClicked();
    runner.AdvanceWallClock(engine::TimeSpan(0, 5, 0, 0));
    TimeEventsManager::UpdateLives();
    ASSERT_EQ(profile().lives, 5);
    EndVideo({AdCallback::RewardedVideoFinished, AdCallback::RewardedVideoClosed});
    EXPECT_EQ(profile().lives, 5);
    runner.Step(30);

    OutOfLives();
    Open(window);
    EndVideo({AdCallback::RewardedVideoFinished, AdCallback::RewardedVideoClosed});
    EXPECT_EQ(profile().lives, 0);
    EXPECT_FALSE(window->closeing);
}

// A life from the refill timer takes the player back to the level-failed window at once,
// unless a video runs: then once it has closed.
TEST_F(WindowOutOfLivesTest, ALifeFromTheTimerTakesThePlayerBackToTheLevelFailedWindow) {
    for (const bool videoRuns : {false, true}) {
        SCOPED_TRACE(videoRuns ? "a video runs" : "no video");
        VideoReady();
        other->SetActive(false);
        OutOfLives(0);
        Open(window);
        if (videoRuns) {
            window->FreeLifeClicked();
        }
        runner.AdvanceWallClock(engine::TimeSpan(0, 0, 0, 899));
        TimeEventsManager::UpdateLives();
        runner.Step();
        EXPECT_FALSE(window->closeing) << "no life yet";
        runner.AdvanceWallClock(engine::TimeSpan(0, 0, 0, 1));
        TimeEventsManager::UpdateLives();
        runner.Step();
        EXPECT_EQ(window->closeing, !videoRuns);
        EXPECT_EQ(other->activeSelf(), !videoRuns);
        if (videoRuns) {
            EndVideo({AdCallback::RewardedVideoClosed});
            runner.Step();
            EXPECT_TRUE(window->closeing);
            EXPECT_TRUE(other->activeSelf());
        }
        runner.Step(30);
        runner.SetWallClock(kNow);
    }
}

// While its video runs the window keeps the overlay's shop button from closing it; after the
// video the button closes it and makes it the shop's way back.
TEST_F(WindowOutOfLivesTest, BlocksTheOverlaysShopButtonWhileItsVideoRuns) {
    UIOverlay* overlay = UIOverlay::CreateObject(engine(), canvas->transform());
    overlay->shopWindow = &shop->gameObject();
    overlay->windows.emplace_back(&window->gameObject());
    VideoReady();
    OutOfLives();
    Open(window);
    window->FreeLifeClicked();
    runner.Step();

    overlay->ShowShopWindow();
    EXPECT_FALSE(window->closeing);
    EXPECT_FALSE(shop->gameObject().activeSelf());

    EndVideo({AdCallback::RewardedVideoClosed});
    overlay->ShowShopWindow();
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->backWindows, std::vector<engine::GameObject*>{&window->gameObject()});
}

}  // namespace
