/*
 * Runs two scenes registered by the test itself and times the step between them. The first holds
 * the application object, the loading screen and a curtain; the second holds a curtain and counts
 * how often it is built. Time is taken from the first frame until the curtain leaves its faded-out
 * state, then the change of scene is awaited.
 */
#include "app/LoadingScreenController.h"

#include <gtest/gtest.h>

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "tests/support/ApplicationReset.h"

namespace {

// The loading screen asks for the next scene half a second of game time after the
// application object's first frame, and only once.
TEST(LoadingScreenControllerTest, TheNextSceneIsAskedForHalfASecondAfterTheFirstFrame) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    int nextBuilt = 0;
    engine.scenes().Register("Loading", [](engine::Engine& e) {
        PersistenceObject::CreateObject(e, {});
        LoadingScreenController::CreateObject(e);
        Fader::CreateObject(e, true);
    });
    engine.scenes().Register(LoadingScreenController::kNextScene, [&nextBuilt](engine::Engine& e) {
        ++nextBuilt;
        Fader::CreateObject(e, false);
    });
    engine.scenes().LoadScene("Loading");

    runner.Step();
    ASSERT_TRUE(PersistenceObject::instance()->ReadyToGo());
    const double firstFrame = engine.time().time();
    ASSERT_TRUE(runner.RunUntil([] { return !Fader::instance()->FadedOut(); }, 120));
    const double asked = engine.time().time() - firstFrame;
    EXPECT_GE(asked, LoadingScreenController::kWaitSeconds - 1e-9);
    // The curtain is only looked at between frames, so the margin is 1.5 / 60 = 0.025 seconds, a
    // frame and a half.
    EXPECT_LT(asked, LoadingScreenController::kWaitSeconds + 1.5 / 60.0);
    EXPECT_EQ(Fader::instance()->sceneToLoad, LoadingScreenController::kNextScene);

    ASSERT_TRUE(runner.RunUntil(
        [&engine] { return engine.scenes().activeScene() == LoadingScreenController::kNextScene; },
        60));
    // These further frames give a repeated request time to show, as it would build the scene again
    // and raise nextBuilt to 2.
    runner.Step(120);
    EXPECT_EQ(nextBuilt, 1);
}

}  // namespace
