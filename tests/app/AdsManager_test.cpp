/*
 * Drives AdsManager through a fake ad service and checks which events, log lines and show requests
 * come out. The fixture creates the manager in a headless engine, and its three listeners write a
 * word into heard, so a test compares the order and the number of events at once. Service
 * callbacks are delivered between frames and turn into events only when the runner steps the next
 * frame. Two clocks matter: the time limit of a rewarded video is reached by running frames, the
 * interstitial timer by advancing the wall clock.
 */
#include "app/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/platform/Log.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;
using Lines = std::vector<std::string>;

class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        runner.SetWallClock(engine::DateTime(2024, 6, 1, 12, 0, 0));
        AdsManager::CreateObject(engine());
        runner.Step();
        // Fetched after the first frame, so the tests begin with a manager that has already been
        // through one.
        ads = AdsManager::instance();
        ads->OnRewardedVideoFinishedDelegate.Add([this] { heard.push_back("finished"); });
        ads->OnRewardedVideoClosedDelegate.Add([this] { heard.push_back("closed"); });
        ads->OnInterstitialClosedDelegate.Add([this] { heard.push_back("interstitial"); });
    }

    engine::Engine& engine() { return runner.engine(); }
    services::ads::FakeAdService& service() { return *fakes.adService; }
    // Runs frames until `seconds` of real time have passed.
    void RunSeconds(double seconds) { runner.Step(static_cast<uint64_t>(seconds * 60.0 + 0.5)); }

    testing_support::ServiceFakes fakes;  // before the engine: the manager lets go of it first
    engine::HeadlessRunner runner;
    AdsManager* ads = nullptr;
    Lines heard;
};

TEST_F(AdsManagerTest, StartsTheServiceOnceForBothKindsAndASecondCopyRemovesItself) {
    ASSERT_NE(ads, nullptr);
    ASSERT_EQ(service().starts().size(), 1u);
    EXPECT_EQ(service().starts()[0].appKey, Constans::adMediationAppKey);
    EXPECT_EQ(service().starts()[0].adTypes, 131);
    EXPECT_TRUE(service().hasRewardedVideoListener());
    EXPECT_TRUE(service().hasInterstitialListener());

    // The second copy comes together with a scene change, so the checks below cover two rules: the
    // first manager outlives the load, and the copy goes without starting the service again or
    // taking its listeners away.
    AdsManager::CreateObject(engine());
    // The scene builds nothing, so the one root object counted below can only be the manager.
    engine().scenes().Register("Map", [](engine::Engine&) {});
    engine().scenes().LoadScene("Map");
    runner.Step(2);
    EXPECT_EQ(AdsManager::instance(), ads);
    EXPECT_EQ(engine().RootObjects().size(), 1u);
    EXPECT_EQ(service().starts().size(), 1u);
    EXPECT_TRUE(service().hasRewardedVideoListener());
}

TEST_F(AdsManagerTest, TheEventsOfAFrameComeInTheirFixedOrderOncePerKind) {
    // One batch of callbacks delivered within a single frame gap, and the words the listeners
    // should have written after the next frame.
    struct Case {
        const char* name;
        std::vector<AdCallback> callbacks;  // between two frames
        Lines heard;
    };
    const Case cases[] = {
        {"finished then closed, delivered backwards",
         {AdCallback::InterstitialClosed, AdCallback::RewardedVideoClosed,
          AdCallback::RewardedVideoFinished},
         {"finished", "closed", "interstitial"}},
        {"duplicates",
         {AdCallback::InterstitialClosed, AdCallback::InterstitialClosed},
         {"interstitial"}},
        {"only the close of a video skipped", {AdCallback::RewardedVideoClosed}, {"closed"}},
        {"log-only callbacks",
         {AdCallback::RewardedVideoLoaded, AdCallback::RewardedVideoShown,
          AdCallback::RewardedVideoExpired, AdCallback::RewardedVideoClicked,
          AdCallback::RewardedVideoFailedToLoad, AdCallback::InterstitialLoaded,
          AdCallback::InterstitialShown, AdCallback::InterstitialClicked,
          AdCallback::InterstitialExpired, AdCallback::InterstitialFailedToLoad,
          AdCallback::InterstitialShowFailed},
         {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        service().Deliver(c.callbacks);
        EXPECT_TRUE(heard.empty()) << c.name << ": events wait for the frame";
        runner.Step();
        EXPECT_EQ(heard, c.heard) << c.name;
        // The second frame brings no new callbacks. An event repeated here would mean that its
        // flag was not cleared when it was sent.
        runner.Step();
        EXPECT_EQ(heard, c.heard) << c.name << ": nothing left for the next frame";
    }
}

TEST_F(AdsManagerTest, CallbacksFromAnotherThreadBecomeEventsOnTheMainThread) {
    service().DeliverFromThread({AdCallback::RewardedVideoFinished, AdCallback::RewardedVideoClosed,
                                 AdCallback::InterstitialClosed, AdCallback::InterstitialClosed});
    // The flag is already up before any frame has run, while the events wait for the step below.
    // The interstitial closes twice but is heard once, because a flag raised twice is still one
    // flag.
    EXPECT_TRUE(ads->isRewardedVideoFinished);
    runner.Step();
    EXPECT_EQ(heard, (Lines{"finished", "closed", "interstitial"}));
}

TEST_F(AdsManagerTest, AFlagRaisedWhileNobodyListensIsClearedWithoutEffect) {
    // This removes the fixture's own listener too, so the frame below finds nobody to tell.
    ads->OnRewardedVideoClosedDelegate.Clear();
    service().Deliver(AdCallback::RewardedVideoClosed);
    runner.Step();
    EXPECT_FALSE(ads->isRewardedVideoClosed);

    // A listener that arrives late must not hear of the earlier close; if the flag had outlived
    // the frame, this step would write "closed".
    ads->OnRewardedVideoClosedDelegate.Add([this] { heard.push_back("closed"); });
    runner.Step();
    EXPECT_TRUE(heard.empty());
}

TEST_F(AdsManagerTest, TheCallbackLinesAreLoggedOnlyWhileDebugIsSet) {
    Lines logged;
    engine::Log::SetStderrEnabled(false);
    const int sink = engine::Log::AddSink(
        [&logged](engine::Log::Level, std::string_view text) { logged.emplace_back(text); });
    const std::vector<AdCallback> all = {
        AdCallback::RewardedVideoLoaded,     AdCallback::RewardedVideoFailedToLoad,
        AdCallback::RewardedVideoShowFailed, AdCallback::RewardedVideoShown,
        AdCallback::RewardedVideoFinished,   AdCallback::RewardedVideoClosed,
        AdCallback::RewardedVideoExpired,    AdCallback::RewardedVideoClicked,
        AdCallback::InterstitialLoaded,      AdCallback::InterstitialFailedToLoad,
        AdCallback::InterstitialShowFailed,  AdCallback::InterstitialShown,
        AdCallback::InterstitialClosed,      AdCallback::InterstitialClicked,
        AdCallback::InterstitialExpired,
    };
    service().Deliver(all);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(ads->isRewardedVideoFinished) << "the flags are set all the same";

    // The same callbacks go out again, and only the debug flag differs between the two deliveries.
    ads->debug = true;
    service().Deliver(all);
    engine::Log::RemoveSink(sink);
    engine::Log::SetStderrEnabled(true);
    // One line for each of the 15 callbacks, in delivery order and compared letter by letter. A
    // rewarded video that fails to load and one that fails to show log the same text.
    EXPECT_EQ(logged,
              (Lines{"RewardedVideo loaded", "RewardedVideo failed", "RewardedVideo failed",
                     "RewardedVideo shown", "RewardedVideo finished", "RewardedVideo closed",
                     "Video expired", "Video clicked", "Interstitial loaded", "Interstitial failed",
                     "Intesstitial failed", "Interstitial opened", "Interstitial closed",
                     "Interstitial clicked", "Interstitial expired"}));
}

TEST_F(AdsManagerTest, TheInterstitialTimerWaitsFirstForStartUpThenForTheInterval) {
    struct Step {
        double advance;  // seconds of wall clock
        bool reset;      // ResetInterstitialTimer before the question
        bool time;
    };
    // The first wait ends at 180 s: 179.0 + 0.999 is still too early, and 0.001 more is enough. A
    // reset then starts a wait of 600 s, where 599.5 is too early and 0.5 more is enough. Once
    // due, the answer stays true (1000 s later as well) until the next reset.
    const Step steps[] = {
        {179.0, false, false}, {0.999, false, false}, {0.001, false, true},
        {0.0, true, false},    {599.5, false, false}, {0.5, false, true},
        {1000.0, false, true}, {0.0, true, false},    {600.0, false, true},
    };
    double total = 0.0;
    for (const Step& step : steps) {
        total += step.advance;
        runner.AdvanceWallClock(engine::TimeSpan::FromSeconds(step.advance));
        // The clock moves first and the reset follows, so a row with a reset asks at the very
        // moment the new wait begins.
        if (step.reset) {
            ads->ResetInterstitialTimer();
            EXPECT_FALSE(ads->firstShow);
        }
        EXPECT_EQ(ads->ItsTimeToShowInterstitial(), step.time) << "after " << total << " s";
    }
}

TEST_F(AdsManagerTest, ShowingAnAdKeepsItsPredictedEcpmAndAsksForItsPlacement) {
    service().SetLoaded(AdKind::Interstitial, true);
    // Both values are exact in binary, so the checks below can compare doubles with ==.
    service().SetPredictedEcpm(AdKind::Interstitial, 2.5);
    service().SetPredictedEcpm(AdKind::RewardedVideo, 7.25);
    EXPECT_TRUE(ads->IsInterstitialLoaded());
    EXPECT_FALSE(ads->IsRewardedVideoLoaded());

    EXPECT_TRUE(ads->ShowInterstitial("InterstitialBeforeLevel"));
    // A refused show returns false, yet its placement still reaches the service, which is why the
    // same name is expected twice below.
    service().SetShowAccepted(AdKind::Interstitial, false);
    EXPECT_FALSE(ads->ShowInterstitial("InterstitialBeforeLevel"));
    // No rewarded video is loaded here; the manager passes the request on all the same and keeps
    // the predicted value.
    ads->ShowRewardedVideo("DoubleDailyReward");
    EXPECT_EQ(ads->interstitialECPM, 2.5);
    EXPECT_EQ(ads->rewardedVideoECPM, 7.25);
    EXPECT_EQ(service().placementsShown(AdKind::Interstitial),
              (Lines{"InterstitialBeforeLevel", "InterstitialBeforeLevel"}));
    EXPECT_EQ(service().placementsShown(AdKind::RewardedVideo), (Lines{"DoubleDailyReward"}));
}

TEST_F(AdsManagerTest, AWatchedVideoIsFinishedThenClosedOnce) {
    service().SetOnShow(AdKind::RewardedVideo,
                        {AdCallback::RewardedVideoShown, AdCallback::RewardedVideoFinished,
                         AdCallback::RewardedVideoClosed});
    ads->ShowRewardedVideo("ExtraLife_Map");
    runner.Step();
    EXPECT_EQ(heard, (Lines{"finished", "closed"}));
    // Runs past the close time limit to show that a video closed in the normal way does not get a
    // second close from the limit.
    RunSeconds(AdsManager::kRewardedVideoCloseTimeLimitSeconds + 1.0);
    EXPECT_EQ(heard, (Lines{"finished", "closed"}));
}

// However a video fails to end, the window that waits for it hears closed (after the reward,
// when the video did finish), and closed only once.
TEST_F(AdsManagerTest, AVideoThatDoesNotShowOrNeverClosesEndsClosed) {
    struct Case {
        const char* name;
        bool accepted;
        std::vector<AdCallback> onShow;
        double secondsBefore;  // by then `before` was heard
        Lines before;
        double secondsUntil;  // and by then closed as well
    };
    const double limit = AdsManager::kRewardedVideoCloseTimeLimitSeconds;
    // The first two cases have nothing to wait for and end closed within one frame. The other two
    // are silent about the close until one second before the limit and get it when that last
    // second has run.
    const Case cases[] = {
        {"refused show", false, {}, 0.0, {}, 1.0 / 60.0},
        {"show failed", true, {AdCallback::RewardedVideoShowFailed}, 0.0, {}, 1.0 / 60.0},
        {"never closes", true, {AdCallback::RewardedVideoShown}, limit - 1.0, {}, 1.0},
        {"finished but never closed",
         true,
         {AdCallback::RewardedVideoShown, AdCallback::RewardedVideoFinished},
         limit - 1.0,
         {"finished"},
         1.0},
    };
    for (const Case& c : cases) {
        heard.clear();
        service().SetShowAccepted(AdKind::RewardedVideo, c.accepted);
        service().SetOnShow(AdKind::RewardedVideo, c.onShow);
        ads->ShowRewardedVideo("Retry_Plus3Moves");
        // With 0.0 no frame runs, so the check below sees what was heard straight after the show
        // call: nothing yet, even for a refused one.
        RunSeconds(c.secondsBefore);
        EXPECT_EQ(heard, c.before) << c.name;
        RunSeconds(c.secondsUntil);
        // The expected end is what was heard before plus one "closed", so a reward that was earned
        // stays ahead of the close.
        Lines closed = c.before;
        closed.push_back("closed");
        EXPECT_EQ(heard, closed) << c.name;
        // Another full limit passes, long enough for a timer left running to send a second close.
        RunSeconds(limit);
        EXPECT_EQ(heard, closed) << c.name << ": closed once";
    }
}

TEST_F(AdsManagerTest, AVideoStillOpenWhenTheGameResumesWithNoAdOnScreenEndsClosed) {
    ads->ShowRewardedVideo("Photo");
    engine().SetApplicationPaused(true);
    // Resuming alone does not end the video; the service is still showing it, so nothing is heard.
    engine().SetApplicationPaused(false);  // the ad is still up
    runner.Step();
    EXPECT_TRUE(heard.empty());

    engine().SetApplicationPaused(true);
    // No close callback is delivered, so resuming is the only chance for the manager to notice
    // that the ad has gone.
    service().SetShowing(false);  // the service took it down without a word
    engine().SetApplicationPaused(false);
    runner.Step();
    EXPECT_EQ(heard, (Lines{"closed"}));

    engine().SetApplicationPaused(true);  // no video open any more: resuming changes nothing
    engine().SetApplicationPaused(false);
    runner.Step();
    EXPECT_EQ(heard, (Lines{"closed"}));
}

}  // namespace
