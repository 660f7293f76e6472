#include "app/ui/HouseAdPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/HouseAdPanelView.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/HouseAdService.h"
#include "tests/services/ads/AdListenerLog.h"

namespace {

using services::ads::AdKind;
using Lines = std::vector<std::string>;

class HouseAdPanelTest : public ::testing::Test {
protected:
    HouseAdPanelTest() {
        auto owned = std::make_unique<HouseAdPanel>();
        panel = owned.get();
        house = std::make_unique<services::ads::HouseAdService>(std::move(owned));
        house->Initialize("",
                          services::ads::kInterstitialAdType | services::ads::kRewardedVideoAdType);
        house->SetRewardedVideoCallbacks(&heard);
        house->SetInterstitialCallbacks(&heard);
    }

    engine::Engine& engine() { return runner.engine(); }
    // Where the countdown shows and then the close button, in screen pixels.
    static engine::Vector2 Corner(const engine::Ref<engine::GameObject>& widget) {
        return widget->GetComponent<engine::ui::RectTransform>()->screenCenter();
    }

    engine::HeadlessRunner runner;
    testing_support::AdListenerLog heard;
    HouseAdPanel* panel = nullptr;
    std::unique_ptr<services::ads::HouseAdService> house;
};

// The panel counts down over everything, keeps presses from the game, and waits for the
// player's close once the countdown has run out: it never closes by itself.
TEST_F(HouseAdPanelTest, CountsDownThenWaitsForThePlayersClose) {
    runner.Step();
    ASSERT_TRUE(house->Show(AdKind::RewardedVideo, "Photo"));
    HouseAdPanelView* view = panel->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::ui::Canvas>()->sortingOrder(),
              HouseAdPanelView::kSortingOrder);
    EXPECT_TRUE(view->countdown->activeSelf());
    EXPECT_EQ(view->countdownText->text(), "5");
    EXPECT_FALSE(view->closeButton->activeSelf());

    runner.Step(90);
    EXPECT_EQ(view->countdownText->text(), "4") << "1.5 s in";
    engine().input().SetPointerPosition({270.0f, 480.0f});
    runner.Step();
    EXPECT_TRUE(engine().input().pointerOverInterface()) << "the backdrop catches the pointer";
    // Where the close button will be, before it is there: nothing.
    runner.Step(60);
    runner.TapAtScreen(Corner(view->countdown));
    EXPECT_TRUE(house->IsShowing());

    runner.Step(180);
    EXPECT_FALSE(view->countdown->activeSelf());
    EXPECT_TRUE(view->closeButton->activeSelf());
    runner.Step(600);
    EXPECT_TRUE(house->IsShowing()) << "waits for the player";

    runner.TapAtScreen(Corner(view->closeButton));
    EXPECT_FALSE(house->IsShowing());
    EXPECT_EQ(panel->view(), nullptr);
    runner.Step();
    EXPECT_EQ(engine().Find("HouseAdPanel"), nullptr) << "taken down";
    EXPECT_EQ(heard.lines(),
              (Lines{"rewarded.shown", "rewarded.finished(1,reward)", "rewarded.closed(true)"}));
}

// An interstitial before a scene change: the panel stays up through the change.
TEST_F(HouseAdPanelTest, StaysUpAcrossAScene) {
    engine().scenes().Register("Next", [](engine::Engine&) {});
    runner.Step();
    ASSERT_TRUE(house->Show(AdKind::Interstitial, "InterstitialBeforeLevel"));
    engine().scenes().LoadScene("Next");
    runner.Step(200);
    ASSERT_NE(panel->view(), nullptr);
    runner.TapAtScreen(Corner(panel->view()->closeButton));
    EXPECT_EQ(heard.lines(), (Lines{"interstitial.shown", "interstitial.closed"}));
}

}  // namespace
