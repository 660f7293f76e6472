/*
 * Checks that a pushed reward is paid into the profile and shown in a popup on the title screen,
 * and that a second push pays once more. The fixture first saves a profile with known counts, then
 * loads the scene, so each later amount can be checked as a sum on top of them. The test goes
 * through one full round of paying, showing and dismissing before it pushes again by key.
 */
#include "app/check/CheckPushedReward.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/title/TitleScreenController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/ui/Text.h"
#include "meta/notifications/NotificationReward.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/web/FakeWebClient.h"
#include "tests/support/ApplicationReset.h"

namespace {

// The scene as `quillmere --scene PushedReward` starts it headless, its version check
// unanswered.
class CheckPushedRewardTest : public ::testing::Test {
protected:
    CheckPushedRewardTest() {
        testing_support::ResetApplicationState();
        // The player's file as the scene's application object will read it.
        Profile& saved = ProfileManager::instance().profile;
        saved.coins = kCoins;
        saved.powerups[4] = kRainbows;
        ProfileManager::instance().Save();
        // Save alone may leave the write pending; the scene must find the file complete when it
        // loads the profile. EXPECT is used because ASSERT cannot be used in a constructor.
        EXPECT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
        CheckPushedReward::Register(engine());
        EXPECT_TRUE(engine().scenes().LoadScene(CheckPushedReward::kScene));
        runner.Step();
        title = engine().Find(TitleScreenController::kScene)->GetComponent<TitleScreenController>();
    }
    ~CheckPushedRewardTest() override { ProfileManager::instance().ClearProfile(); }

    static constexpr int32_t kCoins = 500;
    static constexpr int32_t kRainbows = 0;

    engine::Engine& engine() { return runner.engine(); }
    // Goes through title, which is set at the end of the constructor, after the first frame; it
    // must not be called before that.
    NotificationRewardPopup& popup() { return *title->notificationRewardPopup; }
    bool Shown() { return popup().gameObject().activeSelf(); }
    static const Profile& profile() { return ProfileManager::instance().profile; }

    // Declared first and so destroyed last: the folder is there for as long as the engine runs.
    engine::TempDataFolder dataFolder;
    services::ScopedService<services::web::WebClient> web{
        &services::ServiceHub::SetWeb, std::make_unique<services::web::FakeWebClient>()};
    engine::HeadlessRunner runner;
    TitleScreenController* title = nullptr;
};

// The title screen pays the scene's push as it starts and shows it: a rainbow without a count
// and 100 coins; a tap sends them off, and R pushes them again, which pays again.
TEST_F(CheckPushedRewardTest, TheTitleScreenPaysAndShowsTheScenesPushAndRPushesItAgain) {
    ASSERT_TRUE(runner.RunUntil([&] { return Shown(); }, 30));
    // Payment does not wait for the tap: coins and rainbow are in the profile as soon as the popup
    // shows.
    EXPECT_EQ(profile().coins, kCoins + 100);
    EXPECT_EQ(profile().powerups[4], kRainbows + 1);
    // The request is used up by the payment.
    EXPECT_FALSE(PersistenceObject::instance()->shuldGrantNotificationReward);
    // The claim button appears later than the popup itself, and the reward objects are read only
    // once it is there.
    ASSERT_TRUE(runner.RunUntil([&] { return popup().claimButton->activeSelf(); }, 300));
    ASSERT_EQ(popup().rewardsObjRefs.size(), 2u);
    EXPECT_EQ(popup().rewardsObjRefs[0]->text->text(), "");
    EXPECT_EQ(popup().rewardsObjRefs[1]->text->text(), "100");

    runner.TapAt({0.0f, 0.0f});
    // The popup must be gone before the key is pressed, or the next wait for it would succeed at
    // once on the old one.
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(); }, 300));
    runner.PressKey(CheckPushedReward::kPushKey);
    ASSERT_TRUE(runner.RunUntil([&] { return Shown(); }, 30));
    // Two payments of 100 on top of 500 make 700, and the rainbows go from 0 to 2.
    EXPECT_EQ(profile().coins, kCoins + 200);
    EXPECT_EQ(profile().powerups[4], kRainbows + 2);
}

}  // namespace
