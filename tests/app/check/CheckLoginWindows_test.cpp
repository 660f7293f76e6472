#include "app/check/CheckLoginWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ProfileManager.h"
#include "app/login/WindowLeaderboard.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/RectTransform.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/social/UnreachableSocialNetwork.h"

namespace {

// The scene as `quillmere --scene LoginWindows` starts it headless, with a social network that
// nobody answers for.
class CheckLoginWindowsTest : public ::testing::Test {
protected:
    CheckLoginWindowsTest() {
        ProfileManager::instance().ClearProfile();
        CheckLoginWindows::Register(engine());
        EXPECT_TRUE(engine().scenes().LoadScene(CheckLoginWindows::kScene));
        runner.Step();
    }
    ~CheckLoginWindowsTest() override { ProfileManager::instance().ClearProfile(); }

    engine::Engine& engine() { return runner.engine(); }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = engine().Find("MapCanvas/" + path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    bool Shown(const std::string& window) { return Find(window).activeSelf(); }
    // Taps a button once its window has fallen in.
    void Tap(const std::string& path) {
        runner.Step(40);
        runner.TapAtScreen(Find(path).GetComponent<engine::ui::RectTransform>()->screenCenter());
    }

    engine::TempDataFolder dataFolder;
    services::ScopedService<services::social::SocialNetwork> social{
        &services::ServiceHub::SetSocial,
        std::make_unique<services::social::UnreachableSocialNetwork>()};
    engine::HeadlessRunner runner;
};

// A second in the login window opens; its button, with nobody to answer, ends in the
// connection-error window, whose OK closes it.
TEST_F(CheckLoginWindowsTest, TheLoginWindowOpensAndEndsInTheConnectionError) {
    EXPECT_FALSE(Shown("WindowLogin"));
    ASSERT_TRUE(runner.RunUntil([&] { return Shown("WindowLogin"); }, 70));
    Tap("WindowLogin/Panel/LoginSocial");
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown("WindowLogin"); }, 120));
    EXPECT_TRUE(Shown("WindowConnectionError"));
    Tap("WindowConnectionError/Panel/Ok");
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown("WindowConnectionError"); }, 60));
}

// The keys open the other windows: the disconnect confirmation, whose buttons bring back the
// settings stand-in (C closes it), and the leaderboard with the player alone.
TEST_F(CheckLoginWindowsTest, TheKeysOpenTheOtherWindows) {
    runner.PressKey(CheckLoginWindows::kDisconnectKey);
    EXPECT_TRUE(Shown("WindowAreSureDisconnect"));
    Tap("WindowAreSureDisconnect/Panel/Cancel");
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown("WindowAreSureDisconnect"); }, 60));
    EXPECT_TRUE(Shown("SettingsStandIn"));
    runner.Step(40);
    runner.PressKey(CheckLoginWindows::kCloseSettingsKey);
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown("SettingsStandIn"); }, 60));

    runner.PressKey(CheckLoginWindows::kLeaderboardKey);
    EXPECT_TRUE(Shown("WindowLeaderboard"));
    const auto* board = Find("WindowLeaderboard").GetComponent<WindowLeaderboard>();
    EXPECT_EQ(board->content->transform().children().size(), 1u);
}

}  // namespace
