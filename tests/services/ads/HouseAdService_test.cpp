/*
 * Tests the house ads from start to close: which kinds are loaded, how the countdown holds back
 * the close button, and which callbacks follow. HouseAdTest replaces the panel with a log and the
 * clock with a plain number, so time moves only when a test changes it. A separate test uses the
 * headless presenter and real engine frames, and the last one covers how eCPM settings are read.
 */
#include "services/ads/HouseAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"
#include "services/ads/HeadlessHouseAdPresenter.h"
#include "tests/services/ads/AdListenerLog.h"

namespace {

using services::ads::AdKind;
using services::ads::HouseAdControls;
using services::ads::HouseAdService;
using services::ads::HouseAdSettings;
using Lines = std::vector<std::string>;

// Stands in for the drawn panel: writes down what it is asked to show and hide.
class PanelLog final : public services::ads::HouseAdPresenter {
public:
    explicit PanelLog(Lines& lines) : lines_(lines) {}
    void Show(AdKind kind, double seconds, HouseAdControls& controls) override {
        // The countdown text is asked for during the call, so the service must have set up the new
        // ad before it calls Show. A rewarded video gives "show RewardedVideo 5 5": the kind, its
        // seconds, then the text.
        lines_.push_back("show " + std::string(services::ads::AdKindName(kind)) + " " +
                         std::to_string(static_cast<int>(seconds)) + " " +
                         controls.CountdownText());
    }
    void Hide() override { lines_.push_back("hide"); }

private:
    Lines& lines_;
};

class HouseAdTest : public ::testing::Test {
protected:
    HouseAdTest() {
        HouseAdSettings settings;
        settings.interstitialEcpm = 1.5;
        settings.rewardedVideoEcpm = 4.25;
        // The clock function reads the member at each call, so assigning to now is enough to move
        // the service's time.
        house = std::make_unique<HouseAdService>(std::make_unique<PanelLog>(panel), settings,
                                                 [this] { return now; });
        house->SetRewardedVideoCallbacks(&heard);
        house->SetInterstitialCallbacks(&heard);
    }

    double now = 100.0;
    Lines panel;
    testing_support::AdListenerLog heard;
    // Declared last and so destroyed first, while the clock value, the panel lines and the
    // listener it refers to still exist.
    std::unique_ptr<HouseAdService> house;
};

TEST_F(HouseAdTest, NothingIsLoadedOrShownBeforeTheServiceStartsWithThatKind) {
    EXPECT_FALSE(house->IsLoaded(AdKind::RewardedVideo));
    EXPECT_FALSE(house->Show(AdKind::RewardedVideo, "Photo"));

    house->Initialize("", services::ads::kInterstitialAdType);
    EXPECT_TRUE(house->IsLoaded(AdKind::Interstitial));
    EXPECT_FALSE(house->IsLoaded(AdKind::RewardedVideo));
    EXPECT_FALSE(house->Show(AdKind::RewardedVideo, "Photo"));

    // A second Initialize on the same service makes the rewarded video available as well.
    house->Initialize("", 131);
    EXPECT_TRUE(house->IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(house->PredictedEcpm(AdKind::Interstitial), 1.5);
    EXPECT_EQ(house->PredictedEcpm(AdKind::RewardedVideo), 4.25);
    // Loading an ad and refusing to show one reach neither the panel nor the listener.
    EXPECT_TRUE(panel.empty());
    EXPECT_TRUE(heard.lines().empty());
}

TEST_F(HouseAdTest, ARewardedVideoClosesOnlyAfterItsCountdownAndThenCountsAsWatched) {
    house->Initialize("", 131);
    ASSERT_TRUE(house->Show(AdKind::RewardedVideo, "ExtraLife_Map"));
    EXPECT_TRUE(house->IsShowing());
    // Only one ad can be up at a time, even when the second is of the other kind.
    EXPECT_FALSE(house->Show(AdKind::Interstitial, "InterstitialBeforeLevel"));

    struct Moment {
        double after;  // seconds since the show
        const char* countdown;
        bool closable;
    };
    // The text is the time left, rounded up: after 1.2 s, 3.8 s remain and it reads 4; after 4.99
    // s it still reads 1. At exactly 5 s it is empty and the ad can be closed.
    for (const Moment& m :
         {Moment{0.0, "5", false}, Moment{0.5, "5", false}, Moment{1.2, "4", false},
          Moment{4.99, "1", false}, Moment{5.0, "", true}}) {
        now = 100.0 + m.after;
        EXPECT_EQ(house->CountdownText(), m.countdown) << m.after;
        EXPECT_EQ(house->CloseAvailable(), m.closable) << m.after;
    }
    // The table left the clock at 105, so this steps back to one second before the end, when a
    // press must do nothing.
    now = 104.0;
    house->ClosePressed();  // the button is not there yet
    EXPECT_TRUE(house->IsShowing());

    now = 105.5;
    house->ClosePressed();
    house->ClosePressed();  // a second press finds no ad
    EXPECT_FALSE(house->IsShowing());
    // A single "hide" shows that neither the early press nor the extra one reached the panel. The
    // listener hears the reward before the close.
    EXPECT_EQ(panel, (Lines{"show RewardedVideo 5 5", "hide"}));
    EXPECT_EQ(heard.lines(),
              (Lines{"rewarded.shown", "rewarded.finished(1,reward)", "rewarded.closed(true)"}));
}

TEST_F(HouseAdTest, AnInterstitialCountsThreeSecondsAndReportsClosed) {
    house->Initialize("", 131);
    ASSERT_TRUE(house->Show(AdKind::Interstitial, "InterstitialBeforeLevel"));
    // With 0.1 s left the text still reads 1 and the press is ignored; the next step reaches the
    // full 3 s and the same press works.
    now += 2.9;
    EXPECT_EQ(house->CountdownText(), "1");
    house->ClosePressed();
    now += 0.1;
    house->ClosePressed();
    EXPECT_EQ(panel, (Lines{"show Interstitial 3 3", "hide"}));
    EXPECT_EQ(heard.lines(), (Lines{"interstitial.shown", "interstitial.closed"}));
    // The house ad never runs out.
    EXPECT_TRUE(house->IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(house->Show(AdKind::Interstitial, "InterstitialBeforeLevel"));
}

// Headless, nobody presses close: the presenter does once the countdown has run out, counted on
// the engine's real clock.
TEST(HeadlessHouseAdTest, ClosesTheAdItselfWhenTheCountdownHasRunOut) {
    engine::HeadlessRunner runner;
    testing_support::AdListenerLog heard;
    HouseAdService house(std::make_unique<services::ads::HeadlessHouseAdPresenter>(),
                         HouseAdSettings{});
    house.SetRewardedVideoCallbacks(&heard);
    house.Initialize("", 131);
    ASSERT_TRUE(house.Show(AdKind::RewardedVideo, "Photo"));

    // Five seconds at 60 frames each are 300 frames. After 298 the ad must still be up, and it
    // then has at most 4 more to close, which leaves room for a frame or two of rounding.
    runner.Step(60 * 5 - 2);
    EXPECT_TRUE(house.IsShowing());
    EXPECT_EQ(heard.lines(), (Lines{"rewarded.shown"}));
    ASSERT_TRUE(runner.RunUntil([&] { return !house.IsShowing(); }, 4));
    EXPECT_EQ(heard.lines(),
              (Lines{"rewarded.shown", "rewarded.finished(1,reward)", "rewarded.closed(true)"}));
    house.SetRewardedVideoCallbacks(nullptr);
}

TEST(HouseAdSettingsTest, AnEcpmSettingIsADecimalAmountOrNothing) {
    engine::TempDataFolder folder;  // the warnings go to a log file
    // The bad texts below are expected to cause warnings, so they are kept off the console. The
    // switch is static and is turned on again at the end for later tests.
    engine::Log::SetStderrEnabled(false);
    struct Case {
        const char* text;
        double ecpm;
    };
    // The whole text has to be a finite amount that is not negative: "1.5x" gives 0 rather than
    // 1.5. For "nan" a real NaN would fail the comparison, since it equals nothing, not even
    // itself.
    for (const Case& c : {Case{"", 0.0}, Case{"1.25", 1.25}, Case{"7", 7.0}, Case{"abc", 0.0},
                          Case{"1.5x", 0.0}, Case{"-2", 0.0}, Case{"inf", 0.0}, Case{"nan", 0.0}}) {
        EXPECT_EQ(HouseAdSettings::ParseEcpm(c.text), c.ecpm) << c.text;
    }
    engine::Log::SetStderrEnabled(true);
}

}  // namespace
