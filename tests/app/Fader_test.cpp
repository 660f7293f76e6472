#include "app/Fader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using services::ads::AdCallback;
using services::ads::AdKind;
using Lines = std::vector<std::string>;

const DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
const std::string kLevelScene = "CoreGame";
const std::string kMap = "Map";

// A game of two scenes with nothing but their curtain and the application object; the
// process's first curtain was shown before (as the loading screen's is), so each scene's
// curtain starts closed and opens. Its own data folder, fakes and engine, so that a table of
// cases can start one per case.
struct CurtainGame {
    CurtainGame() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        Fader::firstRun = false;
        engine().application().SetPlatform(engine::RuntimePlatform::Android);
        for (const std::string& name : {kMap, kLevelScene}) {
            engine().scenes().Register(name, [this, name](engine::Engine& e) {
                ++built[name];
                Fader::CreateObject(e, false);
            });
        }
        PersistenceObject::CreateObject(engine(), {});
        engine().scenes().LoadScene(kMap);
    }

    engine::Engine& engine() { return runner.engine(); }
    uint64_t frame() { return engine().time().frameCount(); }
    // Runs until the scene's curtain has opened; false when it does not within a second.
    bool RunUntilOpen() {
        return runner.RunUntil([] { return Fader::instance() && Fader::instance()->FadedOut(); },
                               60);
    }
    // Everything that lets an interstitial show before the level scene: the advertising
    // manager, its timer run out, an interstitial loaded, level 26 active.
    void MakeInterstitialDue() {
        AdsManager::CreateObject(engine());
        fakes.adService->SetLoaded(AdKind::Interstitial, true);
        fakes.adService->SetPredictedEcpm(AdKind::Interstitial, 1.5);
        runner.AdvanceWallClock(TimeSpan::FromSeconds(Constans::interstitialFirstTime));
        PersistenceObject::instance()->levelNumber = Constans::interstitialMinLevel;
    }
    size_t InterstitialsShown() const {
        return fakes.adService->placementsShown(AdKind::Interstitial).size();
    }
    // The ad revenue booked with the analytics.
    Lines AdRevenue() const {
        Lines revenue;
        for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
            if (line.find("virtualPurchase") != std::string::npos) {
                revenue.push_back(line);
            }
        }
        return revenue;
    }

    testing_support::ServiceFakes fakes;  // before the engine: the game lets go of them first
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    std::map<std::string, int> built;
};

class FaderTest : public ::testing::Test {
protected:
    engine::Engine& engine() { return game.engine(); }
    static Fader& curtain() { return *Fader::instance(); }
    static PersistenceObject& app() { return *PersistenceObject::instance(); }
    uint64_t frame() { return game.frame(); }
    void OpenMap() { ASSERT_TRUE(game.RunUntilOpen()); }
    // From the map's open curtain to the level scene's closed one, its interstitial checked.
    void CloseForTheLevel() {
        curtain().LoadScene(kLevelScene);
        runner().Step(21);  // 20 frames closing, the wait frame, then the check
        ASSERT_TRUE(curtain().adsChecked);
    }
    engine::HeadlessRunner& runner() { return game.runner; }

    CurtainGame game;
};

// The whole change, frame by frame, from the call on an open map: 20 frames closing from the
// right, one frame waiting, one checking for an interstitial, one asking for the scene; then
// the new scene's curtain, closed for 5 frames and opening to the left over 20.
TEST_F(FaderTest, ASceneChangeRunsFrameByFrame) {
    OpenMap();
    const engine::Vector2 middle{engine().screen().width() / 2.0f,
                                 engine().screen().height() / 2.0f};
    EXPECT_EQ(engine().ui().Raycast(middle), nullptr);
    curtain().LoadScene(kLevelScene);
    const uint64_t called = frame();
    EXPECT_FALSE(curtain().FadedOut());
    // From the call on, nothing behind the curtain can be pressed.
    EXPECT_NE(engine().ui().Raycast(middle), nullptr);

    struct Row {
        uint64_t frame;  // after the call
        const char* scene;
        float per;
        float position;  // the container's left anchor
        bool waitFrame, adsChecked;
        const char* actualScene;
        bool fadedOut;
    };
    const Row rows[] = {
        {1, "Map", 0.05f, 0.95f, false, false, "", false},
        {10, "Map", 0.5f, 0.5f, false, false, "", false},
        {20, "Map", 1.0f, 0.0f, true, false, "", false},
        {21, "Map", 1.0f, 0.0f, true, true, "", false},
        {22, "Map", 1.0f, 0.0f, true, true, "CoreGame", false},
        {23, "CoreGame", 1.0f, 0.0f, false, false, "CoreGame", false},
        {27, "CoreGame", 1.0f, 0.0f, false, false, "CoreGame", false},
        {28, "CoreGame", 0.95f, -0.05f, false, false, "CoreGame", false},
        {46, "CoreGame", 0.05f, -0.95f, false, false, "CoreGame", false},
        {47, "CoreGame", 0.0f, -1.0f, false, false, "CoreGame", true},
    };
    bool everFadedOut = false;
    for (const Row& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(row.frame) + " after the call");
        while (frame() < called + row.frame) {
            runner().Step();
            everFadedOut = everFadedOut || (frame() < called + 47 && curtain().FadedOut());
        }
        EXPECT_EQ(engine().scenes().activeScene(), row.scene);
        EXPECT_NEAR(curtain().per, row.per, 1e-5f);
        EXPECT_NEAR(curtain().container->anchorMin().x, row.position, 1e-5f);
        EXPECT_NEAR(curtain().container->anchorMax().x, row.position + 1.0f, 1e-5f);
        EXPECT_EQ(curtain().waitFrame, row.waitFrame);
        EXPECT_EQ(curtain().adsChecked, row.adsChecked);
        EXPECT_EQ(app().actualScene, row.actualScene);
        EXPECT_EQ(app().previousScene, "");
        EXPECT_EQ(curtain().FadedOut(), row.fadedOut);
        EXPECT_EQ(curtain().gameObject().activeSelf(), !row.fadedOut);
    }
    EXPECT_FALSE(everFadedOut);
    EXPECT_EQ(curtain().frames, 0);
    runner().Step();
    EXPECT_EQ(engine().ui().Raycast(middle), nullptr) << "the open curtain lets the pointer by";

    // The next change records the scene it leaves.
    curtain().LoadScene(kMap);
    runner().Step(22);
    EXPECT_EQ(app().previousScene, "CoreGame");
    EXPECT_EQ(app().actualScene, "Map");
}

TEST(FaderFirstRunTest, TheFirstCurtainOfTheProcessSwitchesItselfOffAndTheNextOneOpens) {
    engine::HeadlessRunner fresh;
    Fader::firstRun = true;
    fresh.engine().scenes().Register("First",
                                     [](engine::Engine& e) { Fader::CreateObject(e, true); });
    fresh.engine().scenes().Register("Next",
                                     [](engine::Engine& e) { Fader::CreateObject(e, false); });
    fresh.engine().scenes().LoadScene("First");
    fresh.Step();
    EXPECT_FALSE(Fader::firstRun);
    EXPECT_TRUE(Fader::instance()->FadedOut());
    EXPECT_FALSE(Fader::instance()->gameObject().activeSelf());

    // The first scene's curtain fades in place, from clear to opaque.
    Fader::instance()->LoadScene("Next");
    fresh.Step(10);
    EXPECT_NEAR(Fader::instance()->childImage->color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(Fader::instance()->container->anchorMin().x, 0.0f, 1e-5f);
    fresh.Step(14);
    ASSERT_EQ(fresh.engine().scenes().activeScene(), "Next");
    EXPECT_FALSE(Fader::instance()->FadedOut());
    EXPECT_NEAR(Fader::instance()->childImage->color().a, 1.0f, 1e-5f);
}

// A change asked for before the new scene's curtain had its first frame goes ahead: the
// curtain does not start closed over it and forget it.
TEST_F(FaderTest, ARequestBeforeTheCurtainsFirstFrameIsKept) {
    engine().scenes().Register("Straight", [](engine::Engine& e) {
        Fader::CreateObject(e, false)->GetComponent<Fader>()->LoadScene(kLevelScene);
    });
    engine().scenes().LoadScene("Straight");
    runner().Step(24);  // 20 frames closing, the wait, the check, the load
    EXPECT_EQ(engine().scenes().activeScene(), kLevelScene);
    EXPECT_EQ(app().actualScene, kLevelScene);
}

// A name no scene answers to does not leave the closed curtain over the game: it opens again,
// the scene shown stays on record, and the next request is served as any other.
TEST_F(FaderTest, AnUnknownSceneOpensTheCurtainAgain) {
    OpenMap();
    curtain().LoadScene("Nowhere");
    runner().Step(22);
    EXPECT_EQ(curtain().dPer, 0.0f);
    ASSERT_TRUE(game.RunUntilOpen());
    EXPECT_EQ(engine().scenes().activeScene(), kMap);
    EXPECT_EQ(app().actualScene, "");
    curtain().LoadScene(kLevelScene);
    runner().Step(23);
    EXPECT_EQ(engine().scenes().activeScene(), kLevelScene);
}

// While a change is under way (closing, or closed and not loaded yet) further requests are
// dropped, so the scene is left only once; while the new scene's curtain opens, a request is
// honoured and the curtain closes again from the right.
TEST_F(FaderTest, OnlyRequestsMadeWhileNoChangeIsPendingAreHonoured) {
    OpenMap();
    curtain().LoadScene(kLevelScene);
    runner().Step(5);
    curtain().LoadScene(kMap);  // closing
    runner().Step(16);
    curtain().LoadScene(kMap);  // closed, checking
    runner().Step();
    curtain().LoadScene(kMap);  // closed, the load asked for
    EXPECT_EQ(curtain().sceneToLoad, kLevelScene);
    runner().Step();
    EXPECT_EQ(engine().scenes().activeScene(), kLevelScene);
    EXPECT_EQ(game.built[kLevelScene], 1);
    EXPECT_EQ(app().actualScene, kLevelScene);
    EXPECT_EQ(app().previousScene, "");

    runner().Step(14);  // the rest of the 5 frames closed, then 10 opening
    EXPECT_NEAR(curtain().per, 0.5f, 1e-5f);
    curtain().LoadScene(kMap);
    EXPECT_EQ(curtain().dPer, 1.0f);
    EXPECT_EQ(curtain().per, 0.0f);
    EXPECT_NEAR(curtain().container->anchorMin().x, 1.0f, 1e-5f);
    runner().Step(24);
    EXPECT_EQ(engine().scenes().activeScene(), kMap);
    EXPECT_EQ(app().previousScene, kLevelScene);
    EXPECT_EQ(game.built[kMap], 2);
}

// Only before the level scene, from level 26, on a phone, without ad removal, with the ad
// timer run out and an interstitial loaded; otherwise nothing is shown and the timer is not
// stamped, and the scene loads on the frame after the check.
TEST(FaderInterstitialRuleTest, AnInterstitialNeedsEveryConditionAtOnce) {
    struct Case {
        const char* name;
        std::function<void(CurtainGame&)> change;
        std::string scene;
        bool shown;
    };
    const Case cases[] = {
        {"every condition holds", [](CurtainGame&) {}, kLevelScene, true},
        {"level 25", [](CurtainGame&) { PersistenceObject::instance()->levelNumber = 25; },
         kLevelScene, false},
        {"ad removal bought",
         [](CurtainGame&) { ProfileManager::instance().profile.removeAds = true; }, kLevelScene,
         false},
        {"a desktop",
         [](CurtainGame& g) {
             g.engine().application().SetPlatform(engine::RuntimePlatform::LinuxPlayer);
         },
         kLevelScene, false},
        {"another scene", [](CurtainGame&) {}, kMap, false},
        {"the ad timer not run out",
         [](CurtainGame& g) { g.runner.AdvanceWallClock(TimeSpan::FromSeconds(-1)); }, kLevelScene,
         false},
        {"no interstitial loaded",
         [](CurtainGame& g) { g.fakes.adService->SetLoaded(AdKind::Interstitial, false); },
         kLevelScene, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurtainGame game;
        ASSERT_TRUE(game.RunUntilOpen());
        game.MakeInterstitialDue();
        c.change(game);
        Fader::instance()->LoadScene(c.scene);
        game.runner.Step(21);
        EXPECT_EQ(game.InterstitialsShown(), c.shown ? 1u : 0u);
        EXPECT_EQ(AdsManager::instance()->firstShow, !c.shown);  // stamped only for a show
        EXPECT_EQ(Fader::instance()->adsInProgress, c.shown);
        game.runner.Step();
        EXPECT_EQ(PersistenceObject::instance()->actualScene, c.shown ? "" : c.scene);
    }
}

// The ad service refuses the show: the timer was stamped, nothing waits for a close, and the
// scene loads on the next frame as without an interstitial.
TEST_F(FaderTest, ARefusedInterstitialDoesNotHoldTheLoad) {
    OpenMap();
    game.MakeInterstitialDue();
    game.fakes.adService->SetShowAccepted(AdKind::Interstitial, false);
    CloseForTheLevel();
    ASSERT_EQ(game.fakes.adService->shows().size(), 1u);
    EXPECT_FALSE(game.fakes.adService->shows()[0].accepted);
    EXPECT_FALSE(AdsManager::instance()->firstShow);
    EXPECT_FALSE(curtain().adsInProgress);
    EXPECT_FALSE(AdsManager::instance()->OnInterstitialClosedDelegate.HasHandlers());
    runner().Step();
    EXPECT_EQ(app().actualScene, kLevelScene);
}

// The closed curtain holds the load while the interstitial shows and for half a second after
// it closed; then the revenue is booked and the scene loads.
TEST_F(FaderTest, TheSceneLoadsHalfASecondAfterTheInterstitialClosed) {
    OpenMap();
    game.MakeInterstitialDue();
    CloseForTheLevel();
    ASSERT_EQ(game.InterstitialsShown(), 1u);
    EXPECT_EQ(game.fakes.adService->placementsShown(AdKind::Interstitial)[0],
              "InterstitialBeforeLevel");
    runner().Step(300);
    EXPECT_EQ(app().actualScene, "");

    game.fakes.adService->Deliver(AdCallback::InterstitialClosed);
    runner().Step();  // the advertising manager hands the close on
    const double closedAt = engine().time().time();
    ASSERT_TRUE(runner().RunUntil([this] { return !curtain().adsInProgress; }, 120));
    EXPECT_NEAR(engine().time().time() - closedAt, Fader::kAfterInterstitialSeconds, 1.5 / 60.0);
    EXPECT_EQ(
        game.AdRevenue(),
        (Lines{
            R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"InterstitialBeforeLevel","itemType":"Interstitial","price":150})"}));
    EXPECT_EQ(app().actualScene, "");
    EXPECT_FALSE(AdsManager::instance()->OnInterstitialClosedDelegate.HasHandlers());
    runner().Step();
    EXPECT_EQ(app().actualScene, kLevelScene);
}

// An interstitial that never reports its close lets the curtain go after a minute of real
// time, or as soon as the game comes back from the background with no ad on screen; while the
// ad still shows on the way back, the curtain waits on.
TEST_F(FaderTest, AnInterstitialThatNeverClosesDoesNotHoldTheCurtainForEver) {
    struct Case {
        const char* name;
        std::function<void(CurtainGame&)> wait;
        bool released;
    };
    const Case cases[] = {
        {"a minute of real time",
         [](CurtainGame& g) {
             g.runner.Step(static_cast<uint64_t>(Fader::kInterstitialTimeLimitSeconds * 60.0));
         },
         true},
        {"back with no ad on screen",
         [](CurtainGame& g) {
             g.engine().SetApplicationPaused(true);
             g.fakes.adService->SetShowing(false);
             g.engine().SetApplicationPaused(false);
         },
         true},
        {"back with the ad still on screen",
         [](CurtainGame& g) {
             g.engine().SetApplicationPaused(true);
             g.engine().SetApplicationPaused(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurtainGame run;
        ASSERT_TRUE(run.RunUntilOpen());
        run.MakeInterstitialDue();
        Fader::instance()->LoadScene(kLevelScene);
        run.runner.Step(21);
        ASSERT_TRUE(Fader::instance()->adsInProgress);
        run.runner.Step(60);
        ASSERT_TRUE(Fader::instance()->adsInProgress);
        c.wait(run);
        run.runner.Step(32);  // the half second after the close, and the load
        EXPECT_EQ(PersistenceObject::instance()->actualScene, c.released ? kLevelScene : "");
        EXPECT_EQ(run.AdRevenue().size(), c.released ? 1u : 0u);
    }
}

}  // namespace
