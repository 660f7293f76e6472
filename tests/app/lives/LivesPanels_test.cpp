#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lives/CoinsPanel.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/LivesPanel.h"
#include "app/ui/UIOverlay.h"
#include "engine/render/Animation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/app/lives/LivesTest.h"

namespace {

using engine::TimeSpan;

class LivesPanelsTest : public lives_test::LivesTest {
protected:
    template <class P>
    P* Panel() {
        P* panel = P::CreateObject(engine(), canvas->transform());
        runner.Step();
        return panel;
    }
    void Later(TimeSpan span) {
        runner.AdvanceWallClock(span);
        runner.Step();
    }
};

// The lives counter: "FULL" on a full row, else the countdown to the next life from 15:00 down
// to 00:00; the plus only with no life; the infinity sign and the time left of unlimited lives
// while they last, and the count again once they are over.
TEST_F(LivesPanelsTest, LivesPanelShowsTheLivesWithTheirCountdownOrTheUnlimitedTime) {
    profile().lives = 4;
    profile().loseLiveTimestamp = kNow;
    LivesPanel* panel = Panel<LivesPanel>();
    EXPECT_EQ(panel->counter->text(), "4");
    EXPECT_EQ(panel->timer->text(), "15:00");
    EXPECT_FALSE(panel->plusImage->activeSelf());
    Later(TimeSpan(0, 0, 0, 1));
    EXPECT_EQ(panel->timer->text(), "14:59");

    profile().lives = 5;  // the refill has come
    runner.Step();
    EXPECT_EQ(panel->counter->text(), "5");
    EXPECT_EQ(panel->timer->text(), "FULL");
    Later(TimeSpan(0, 0, 0, 5));
    EXPECT_EQ(panel->timer->text(), "FULL");

    OutOfLives(2000);
    runner.Step(2);
    EXPECT_EQ(panel->counter->text(), "0");
    EXPECT_EQ(panel->timer->text(), "00:00") << "never below";
    EXPECT_TRUE(panel->plusImage->activeSelf());
    EXPECT_FALSE(panel->infinityImage->activeSelf());

    profile().unlimitedLivesTimestamp = engine().wallClock().Now() + TimeSpan(1, 2, 30, 5);
    runner.Step(2);
    EXPECT_TRUE(panel->infinity);
    EXPECT_TRUE(panel->infinityImage->activeSelf());
    EXPECT_FALSE(panel->counter->gameObject().activeSelf());
    EXPECT_FALSE(panel->plusImage->activeSelf());
    EXPECT_EQ(panel->timer->text(), "02:30:05") << "the hours of the day, minutes and seconds";
    Later(TimeSpan(1, 0, 0, 1));
    EXPECT_EQ(panel->timer->text(), "02:30:04");
    Later(TimeSpan(0, 2, 30, 4));
    EXPECT_FALSE(panel->infinity);
    runner.Step();
    EXPECT_TRUE(panel->counter->gameObject().activeSelf());
    EXPECT_FALSE(panel->infinityImage->activeSelf());
    EXPECT_EQ(panel->timer->text(), "00:00");
}

// Its plus opens the map's out-of-lives window, only when no life is left.
TEST_F(LivesPanelsTest, LivesPanelOpensTheOutOfLivesWindowOnlyWithNoLifeLeft) {
    LivesPanel* panel = Panel<LivesPanel>();
    panel->outOflivesWindow = other;
    panel->AddClicked();
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(clicks(), 0);
    OutOfLives();
    runner.Step();
    panel->AddClicked();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(clicks(), 1);
}

// The coins counter follows the coins; its tap opens the shop, which then brings the player
// back to the map alone.
TEST_F(LivesPanelsTest, CoinsPanelFollowsTheCoinsAndOpensTheShop) {
    profile().coins = 120;
    CoinsPanel* panel = Panel<CoinsPanel>();
    panel->shopWindow = &shop->gameObject();
    EXPECT_EQ(panel->coinsText->text(), "120");
    profile().coins = 30;
    runner.Step();
    EXPECT_EQ(panel->coinsText->text(), "30");
    panel->AddClicked();
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->backWindows, std::vector<engine::GameObject*>{nullptr});
    EXPECT_EQ(clicks(), 1);
}

// The strip the overlay brings over its windows: the lives as "N/5" or the infinity sign,
// the coins, and its bottom edge where the screen's mode puts it. The overlay's closing slides
// it out before it switches itself off.
TEST_F(LivesPanelsTest, StripShowsLivesAndCoinsAndSlidesOutWhenClosed) {
    UIOverlay* overlay = UIOverlay::CreateObject(engine(), canvas->transform());
    LivesCoinsPanel* strip = LivesCoinsPanel::CreateObject(engine(), canvas->transform(), *overlay);
    EXPECT_EQ(overlay->livesCoinsPanel.get(), &strip->gameObject());
    auto* rect = strip->GetComponent<engine::ui::RectTransform>();
    profile().lives = 3;
    profile().coins = 250;
    runner.Step();
    EXPECT_FALSE(strip->gameObject().activeSelf()) << "built switched off";

    strip->gameObject().SetActive(true);
    EXPECT_TRUE(strip->myAnimation->IsPlaying(LivesCoinsPanel::kShowClip));
    runner.Step();
    EXPECT_EQ(strip->livesText->text(), "3/5");
    EXPECT_EQ(strip->coinsText->text(), "250");
    EXPECT_FALSE(strip->infinityImage->activeSelf());
    EXPECT_FLOAT_EQ(rect->anchorMin().y, LivesCoinsPanel::kPortraitAnchorY);

    profile().unlimitedLivesTimestamp = kNow + TimeSpan(0, 0, 0, 10);
    profile().coins = 160;
    runner.Step();
    EXPECT_EQ(strip->livesText->text(), "");
    EXPECT_TRUE(strip->infinityImage->activeSelf());
    EXPECT_EQ(strip->coinsText->text(), "160");
    runner.AdvanceWallClock(TimeSpan(0, 0, 0, 10));
    runner.Step();
    EXPECT_EQ(strip->livesText->text(), "3/5");
    EXPECT_FALSE(strip->infinityImage->activeSelf());

    // Wider than high is landscape; a resize within a mode keeps the layout.
    const float horizontal = rect->anchorMin().x;
    engine().screen().SetSize(960, 540);
    runner.Step();
    EXPECT_FLOAT_EQ(rect->anchorMin().y, LivesCoinsPanel::kLandscapeAnchorY);
    EXPECT_FLOAT_EQ(rect->anchorMin().x, horizontal);
    rect->SetAnchorMin({horizontal, 0.5f});
    engine().screen().SetSize(1200, 600);
    runner.Step();
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.5f);
    engine().screen().SetSize(540, 960);
    runner.Step();
    EXPECT_FLOAT_EQ(rect->anchorMin().y, LivesCoinsPanel::kPortraitAnchorY);

    strip->Close();
    EXPECT_TRUE(strip->myAnimation->IsPlaying(LivesCoinsPanel::kHideClip));
    runner.Step();
    EXPECT_TRUE(strip->gameObject().activeSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !strip->gameObject().activeSelf(); }, 30));
    strip->gameObject().SetActive(true);
    EXPECT_FALSE(strip->closeing);
}

}  // namespace
