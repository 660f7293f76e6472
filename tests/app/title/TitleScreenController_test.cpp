#include "app/title/TitleScreenController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/login/WindowLogin.h"
#include "app/sync/DatabaseManager.h"
#include "app/title/ServerAddress.h"
#include "app/title/WindowNewVersionInfo.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/ScopedEnv.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/backend/FakeBackendService.h"
#include "services/social/FakeSocialNetwork.h"
#include "services/social/UnreachableSocialNetwork.h"
#include "services/web/FakeWebClient.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/LoggedLines.h"

namespace {

using services::web::FakeWebClient;

// Numbers, not texts, are compared, part by part; anything but three integers is no newer.
TEST(TitleScreenVersionsTest, ANewerVersionIsOneWithAHigherNumberInTheFirstPartThatDiffers) {
    struct Case {
        const char* remote;
        const char* local;
        bool newer;
    };
    const Case cases[] = {
        {"1.2.0", "1.1.9", true},          {"1.10.0", "1.9.9", true},
        {"2.0.0", "1.99.99", true},        {"1.0.1", "1.0.0", true},
        {"1.2.0\n", "1.1.0", true},        {" 1 . 2 .0\r\n", "1.1.0", true},
        {"1.1.0", "1.1.0", false},         {"1.1.0", "1.2.0", false},
        {"0.9.9", "1.0.0", false},         {"1.2", "1.1.0", false},
        {"1.2.0.0", "1.1.0", false},       {"1.2.x", "1.1.0", false},
        {"1..2", "1.1.0", false},          {"", "1.1.0", false},
        {"1.2.0", "1.1", false},           {"2147483648.0.0", "1.0.0", false},
        {"2147483647.0.0", "1.0.0", true}, {"<html>1.2.0</html>", "1.0.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote) + " against " + c.local);
        EXPECT_EQ(TitleScreenController::CompareVersions(c.remote, c.local), c.newer);
    }
}

// The version file is on the game's server: the loopback port unless the setting moves it.
TEST(TitleScreenVersionsTest, TheVersionFileIsOnTheGamesServer) {
    {
        const engine::ScopedEnv unset("QUILLMERE_SERVER_URL", std::nullopt);
        EXPECT_EQ(TitleScreenController::VersionFileUrl(),
                  "http://127.0.0.1:47110/appVersionCheck/quillmere_android_google.txt");
    }
    const engine::ScopedEnv set("QUILLMERE_SERVER_URL", "https://play.example:8443/");
    EXPECT_EQ(ServerAddress(), "https://play.example:8443");
    EXPECT_EQ(TitleScreenController::VersionFileUrl(),
              "https://play.example:8443/appVersionCheck/quillmere_android_google.txt");
}

class TitleScreenTest : public ::testing::Test {
protected:
    TitleScreenTest() {
        testing_support::ResetApplicationState();
        TitleScreenController::Register(engine());
    }
    ~TitleScreenTest() override { engine::ui::Sounds::SetButtonClick(nullptr); }

    engine::Engine& engine() { return runner.engine(); }

    // The title screen on its own, up and running, as the first scene of the process (its
    // curtain does not show). Its clicks are counted from here on (its sound manager hooks
    // them as it is made).
    TitleScreenController& Open() {
        Fader::firstRun = true;
        EXPECT_TRUE(engine().scenes().LoadScene(TitleScreenController::kScene));
        runner.Step(2);
        engine::ui::Sounds::SetButtonClick([this] { ++clicks; });
        engine::GameObject* root = engine().Find(TitleScreenController::kScene);
        return *root->GetComponent<TitleScreenController>();
    }
    static bool Shown(const engine::ui::Window* window) {
        return window != nullptr && window->gameObject().activeSelf();
    }
    static bool LoginButtonsShown(const TitleScreenController& title) {
        return title.loginButtons[0]->activeSelf() && title.loginButtons[1]->activeSelf();
    }
    static bool LoginButtonsHidden(const TitleScreenController& title) {
        return !title.loginButtons[0]->activeSelf() && !title.loginButtons[1]->activeSelf();
    }
    // One rainbow and 100 coins waiting in the application object, as an opened push leaves
    // them.
    static void PushRewards() {
        PersistenceObject* app = PersistenceObject::instance();
        ASSERT_NE(app, nullptr);
        app->notificationRewardList = {{NOTIFICATION_REWARD_TYPE::PWP_RAINBOW, 1},
                                       {NOTIFICATION_REWARD_TYPE::COINS, 100}};
        app->shuldGrantNotificationReward = true;
    }
    static bool PopupShown(const TitleScreenController& title) {
        return title.notificationRewardPopup->gameObject().activeSelf();
    }
    static bool ClaimShown(const TitleScreenController& title) {
        return PopupShown(title) && title.notificationRewardPopup->claimButton->activeSelf();
    }

    engine::TempDataFolder dataFolder;
    FakeWebClient* web = nullptr;
    services::ScopedService<services::web::WebClient> webScope{
        &services::ServiceHub::SetWeb, [this] {
            auto owned = std::make_unique<FakeWebClient>();
            web = owned.get();
            return owned;
        }()};
    engine::HeadlessRunner runner;
    int clicks = 0;
};

// The check asks once, with a query against caches, and only a newer version opens its window:
// once, and not again while the title screen stays.
TEST_F(TitleScreenTest, OnlyANewerVersionOnTheServerOpensItsWindowOnce) {
    struct Case {
        const char* name;
        bool ok;
        std::string body;
        bool window;
    };
    const std::string ours(engine::Application::version());
    const Case cases[] = {
        {"newer", true, "99.0.0\n", true}, {"the same", true, ours + "\n", false},
        {"older", true, "0.0.1", false},   {"not a version", true, "Not Found", false},
        {"failed", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LoggedLines log;
        TitleScreenController& title = Open();
        ASSERT_EQ(web->waiting(), 1u);
        const std::string url = web->requests().back().url;
        const std::string prefix = TitleScreenController::VersionFileUrl() + "?p=";
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
        const long query = std::stol(url.substr(prefix.size()));
        EXPECT_GE(query, 1);
        EXPECT_LE(query, 99999999);
        if (c.ok) {
            web->AnswerBody(c.body);
        } else {
            web->Fail("Couldn't connect to server");
        }
        runner.Step(3);
        EXPECT_EQ(Shown(title.newVersionWindow.get()), c.window);
        EXPECT_FALSE(title.mustShowNewVersionWindow);
        const std::vector<std::string> warnings = log.Warnings();
        const auto failures = std::count_if(warnings.begin(), warnings.end(), [](const auto& line) {
            return line.find("version check failed: Couldn't connect to server") !=
                   std::string::npos;
        });
        EXPECT_EQ(failures, c.ok ? 0 : 1);
        if (c.window) {
            title.newVersionWindow->CloseClicked();
            runner.Step(120);
            EXPECT_FALSE(Shown(title.newVersionWindow.get())) << "shown once a visit";
        }
        EXPECT_EQ(web->waiting(), 0u) << "asked once a visit";
    }
}

// The window waits for the screen to be free: the login window open over the title, then the
// curtain moving.
TEST_F(TitleScreenTest, TheNewVersionWindowWaitsUntilNothingElseIsOnScreen) {
    TitleScreenController& title = Open();
    title.LoginClicked();
    runner.Step(2);
    ASSERT_TRUE(Shown(title.loginWindow.get()));
    web->AnswerBody("99.0.0");
    runner.Step(10);
    EXPECT_FALSE(Shown(title.newVersionWindow.get()));
    EXPECT_TRUE(title.mustShowNewVersionWindow);
    title.loginWindow->CloseClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return Shown(title.newVersionWindow.get()); }, 120));
}

// Play takes the player to the map once: a second press, the login button and a newer version
// found afterwards change nothing.
TEST_F(TitleScreenTest, PlayLeadsToTheMapOnceAndEndsEveryOtherPress) {
    TitleScreenController& title = Open();
    title.PlayClicked();
    EXPECT_TRUE(title.playClicked);
    EXPECT_EQ(Fader::instance()->sceneToLoad, TitleScreenController::kNextScene);
    EXPECT_FALSE(Fader::instance()->FadedOut());
    title.PlayClicked();
    title.LoginClicked();
    title.LikeClicked();
    EXPECT_EQ(clicks, 1);
    web->AnswerBody("99.0.0");
    runner.Step(10);
    EXPECT_FALSE(Shown(title.loginWindow.get()));
    EXPECT_FALSE(Shown(title.newVersionWindow.get()));
    EXPECT_TRUE(engine().application().recordedUrls()->opened().empty());
}

// The login buttons show only while the profile is offline, and follow it from the next frame.
TEST_F(TitleScreenTest, TheLoginButtonsHideWhileTheProfileIsOnline) {
    EXPECT_TRUE(LoginButtonsShown(Open()));
    ProfileManager::instance().profile.onlineProfile = true;
    ProfileManager::instance().Save();
    TitleScreenController& title = Open();
    EXPECT_TRUE(LoginButtonsHidden(title)) << "from the start";
    ProfileManager::instance().profile.onlineProfile = false;
    runner.Step();
    EXPECT_TRUE(LoginButtonsShown(title));
    // Signed in from the login window: gone on the next frame.
    ProfileManager::instance().profile.onlineProfile = true;
    runner.Step();
    EXPECT_TRUE(LoginButtonsHidden(title));
    EXPECT_TRUE(title.logedIn);
}

// The buttons: the login button opens the login window, the like button the game's page, and
// the new-version window's Update the store page; each clicks.
TEST_F(TitleScreenTest, TheButtonsOpenTheirWindowsAndPages) {
    TitleScreenController& title = Open();
    title.LoginClicked();
    EXPECT_TRUE(Shown(title.loginWindow.get()));
    EXPECT_EQ(clicks, 1);
    title.LikeClicked();
    EXPECT_EQ(clicks, 2);
    const std::vector<std::string> pages = {std::string(Constans::socialPageUrl)};
    EXPECT_EQ(engine().application().recordedUrls()->opened(), pages);

    WindowNewVersionInfo& update = *title.newVersionWindow;
    update.gameObject().SetActive(true);
    update.UpdateClicked();
    EXPECT_TRUE(update.closeing);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(engine().application().recordedUrls()->opened().back(),
              Constans::marketUrlAndroidGoogle);
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(&update); }, 60));
    update.gameObject().SetActive(true);
    update.CloseClicked();
    EXPECT_TRUE(update.closeing);
    EXPECT_EQ(engine().application().recordedUrls()->opened().size(), 2u);
}

// With no social network to reach, a login from the title screen ends in the connection-error
// window and the login buttons stay.
TEST_F(TitleScreenTest, ALoginThatCannotReachAnyoneEndsInTheConnectionErrorWindow) {
    services::ScopedService<services::social::SocialNetwork> unreachable(
        &services::ServiceHub::SetSocial,
        std::make_unique<services::social::UnreachableSocialNetwork>());
    bool started = false;
    services::ServiceHub::Social().Init([&] { started = true; });
    TitleScreenController& title = Open();
    ASSERT_TRUE(started);
    title.LoginClicked();
    runner.Step(30);
    WindowLogin& login = *title.loginWindow;
    login.LoginWithFacebookClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(&login); }, 120));
    const engine::ui::Window* error =
        login.connectionErrorWindow->GetComponent<engine::ui::Window>();
    EXPECT_TRUE(Shown(error));
    EXPECT_FALSE(ProfileManager::instance().profile.onlineProfile);
    EXPECT_TRUE(LoginButtonsShown(title));
}

// The whole sign-in from the title screen, against a backend and a social network as our server
// would answer: the login window closes with the profile online under the backend user, and
// the login buttons are gone on the next frame.
TEST_F(TitleScreenTest, SigningInFromTheTitleTakesTheProfileOnlineAndHidesTheLoginButtons) {
    auto ownedSocial = std::make_unique<services::social::FakeSocialNetwork>();
    ownedSocial->SetPlayer("42", "Ann");
    auto ownedBackend = std::make_unique<services::backend::FakeBackendService>();
    ownedBackend->SignInAs({"uid-ann", "Ann"});
    services::ScopedService<services::social::SocialNetwork> social(
        &services::ServiceHub::SetSocial, std::move(ownedSocial));
    services::ScopedService<services::backend::BackendService> backend(
        &services::ServiceHub::SetBackend, std::move(ownedBackend));
    TitleScreenController& title = Open();
    runner.Step(5);
    ASSERT_TRUE(services::ServiceHub::Social().IsInitialized()) << "started by the application";
    title.LoginClicked();
    runner.Step(30);
    WindowLogin& login = *title.loginWindow;
    login.LoginWithFacebookClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return !Shown(&login); }, 240));
    EXPECT_EQ(login.loginResult, WindowLogin::kSuccess);
    EXPECT_FALSE(Shown(login.connectionErrorWindow->GetComponent<engine::ui::Window>()));
    const Profile& profile = ProfileManager::instance().profile;
    EXPECT_TRUE(profile.onlineProfile);
    EXPECT_EQ(profile.onlineProfileId, "uid-ann");
    EXPECT_TRUE(LoginButtonsHidden(title));
}

// A pushed reward found with a newer version: the rewards are paid at once, once, and shown in
// their popup; the new-version window waits behind the popup's blocker until the popup has
// closed.
TEST_F(TitleScreenTest, APushedRewardIsPaidOnceAndShownBeforeTheNewVersionWindow) {
    TitleScreenController& title = Open();
    Profile& profile = ProfileManager::instance().profile;
    // Online, so that the sync queue hears of each reward.
    profile.onlineProfile = true;
    const int32_t coins = profile.coins;
    const int32_t rainbows = profile.powerups[4];
    PushRewards();
    web->AnswerBody("99.0.0");
    runner.Step();
    EXPECT_FALSE(PersistenceObject::instance()->shuldGrantNotificationReward);
    ASSERT_TRUE(PopupShown(title));
    EXPECT_EQ(title.notificationRewardPopup->rewards,
              PersistenceObject::instance()->notificationRewardList);
    EXPECT_EQ(profile.coins, coins + 100);
    EXPECT_EQ(profile.powerups[4], rainbows + 1);
    const TransactionsQueue& queue = DatabaseManager::instance().transactions;
    EXPECT_EQ(queue.coins, 100);
    EXPECT_EQ(queue.powerup5, 1);

    ASSERT_TRUE(runner.RunUntil(
        [&] {
            EXPECT_FALSE(Shown(title.newVersionWindow.get())) << "behind the popup";
            return ClaimShown(title);
        },
        300));
    EXPECT_TRUE(title.mustShowNewVersionWindow);
    runner.TapAt({0.0f, 0.0f});
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            if (Shown(title.newVersionWindow.get())) {
                EXPECT_FALSE(PopupShown(title)) << "only once the popup has closed";
                EXPECT_FALSE(title.chestUiLocker->activeSelf());
                return true;
            }
            return false;
        },
        300));
    runner.Step(30);
    EXPECT_EQ(profile.coins, coins + 100) << "paid once";
    EXPECT_EQ(profile.powerups[4], rainbows + 1);
    EXPECT_EQ(queue.coins, 100);
}

// A window open over the title holds the pushed reward back as it holds the new-version
// window: the rewards stay pending, unpaid, until the window has gone.
TEST_F(TitleScreenTest, AWindowOpenOverTheTitleHoldsThePushedRewardBack) {
    TitleScreenController& title = Open();
    const int32_t coins = ProfileManager::instance().profile.coins;
    title.LoginClicked();
    runner.Step(2);
    ASSERT_TRUE(Shown(title.loginWindow.get()));
    PushRewards();
    runner.Step(10);
    EXPECT_TRUE(PersistenceObject::instance()->shuldGrantNotificationReward);
    EXPECT_FALSE(PopupShown(title));
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins);
    title.loginWindow->CloseClicked();
    ASSERT_TRUE(runner.RunUntil([&] { return PopupShown(title); }, 120));
    EXPECT_FALSE(PersistenceObject::instance()->shuldGrantNotificationReward);
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins + 100);
}

// The rewards were paid and saved before the popup opened: leaving the title screen while it is
// up loses nothing, and nothing is left for the next screen to pay again.
TEST_F(TitleScreenTest, LeavingTheTitleWhileThePopupIsUpLosesNothing) {
    engine().scenes().Register(TitleScreenController::kNextScene, [](engine::Engine&) {});
    TitleScreenController& title = Open();
    const int32_t coins = ProfileManager::instance().profile.coins;
    const int32_t rainbows = ProfileManager::instance().profile.powerups[4];
    PushRewards();
    runner.Step(30);
    ASSERT_TRUE(PopupShown(title));
    ASSERT_FALSE(ClaimShown(title));
    title.PlayClicked();
    ASSERT_TRUE(runner.RunUntil(
        [&] { return engine().scenes().activeScene() == TitleScreenController::kNextScene; }, 240));
    runner.Step(2);
    EXPECT_EQ(engine().Find(TitleScreenController::kScene), nullptr);
    EXPECT_FALSE(PersistenceObject::instance()->shuldGrantNotificationReward);
    ASSERT_TRUE(engine::FileWorker::Default().WaitDurable().ok());
    ProfileManager::instance().ClearProfile();
    ASSERT_FALSE(ProfileManager::instance().Load()) << "the profile file is there";
    EXPECT_EQ(ProfileManager::instance().profile.coins, coins + 100);
    EXPECT_EQ(ProfileManager::instance().profile.powerups[4], rainbows + 1);
}

// Tall screens narrower than 10:16 squeeze the characters and buttons down and the logo in;
// wide screens wider than 16:9 bring the characters in from the sides; each shape shows its
// own five layers alone.
TEST_F(TitleScreenTest, TheTitleIsLaidOutForTheScreensShape) {
    TitleScreenController& title = Open();
    struct Case {
        int width, height;
        GUI_MODE mode;
        float top;             // the characters' and buttons' upper anchor (tall)
        float logoLow;         // the logo's lower anchor (tall)
        float charactersLeft;  // the characters' left anchor (wide)
    };
    const Case cases[] = {
        {540, 960, GUI_MODE::PORTRAIT, 1.0f - 0.75f * 0.1f, 0.025f, 0.0f},
        {1000, 1600, GUI_MODE::PORTRAIT, 1.0f, 0.0f, 0.0f},
        {1200, 1600, GUI_MODE::PORTRAIT, 1.0f, 0.0f, 0.0f},
        {1920, 1080, GUI_MODE::LANDSCAPE_NARROW, 1.0f, 0.0f, 0.0f},
        {2400, 1000, GUI_MODE::LANDSCAPE_NARROW, 1.0f, 0.0f, 0.25f * (1.0f - 1.7777778f / 2.4f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen().SetSize(c.width, c.height);
        runner.Step();
        EXPECT_EQ(title.lastGuiMode, c.mode);
        const bool tall = c.mode == GUI_MODE::PORTRAIT;
        for (const auto* layer : {&title.backgroundLayerPortrait, &title.birdsLayerPortrait,
                                  &title.charactersLayerPortrait, &title.logoLayerPortrait,
                                  &title.buttonsLayerPortrait}) {
            EXPECT_EQ((*layer)->gameObject().activeSelf(), tall);
        }
        for (const auto* layer : {&title.backgroundLayerLandscape, &title.birdsLayerLandscape,
                                  &title.charactersLayerLandscape, &title.logolayerLandscape,
                                  &title.buttonsLayerLandscape}) {
            EXPECT_EQ((*layer)->gameObject().activeSelf(), !tall);
        }
        if (tall) {
            EXPECT_NEAR(title.charactersLayerPortrait->anchorMax().y, c.top, 1e-5f);
            EXPECT_NEAR(title.buttonsLayerPortrait->anchorMax().y, c.top, 1e-5f);
            EXPECT_NEAR(title.logoLayerPortrait->anchorMin().y, c.logoLow, 1e-5f);
            EXPECT_NEAR(title.logoLayerPortrait->anchorMax().y, 1.0f - c.logoLow, 1e-5f);
        } else {
            EXPECT_NEAR(title.charactersLayerLandscape->anchorMin().x, c.charactersLeft, 1e-5f);
            EXPECT_NEAR(title.charactersLayerLandscape->anchorMax().x, 1.0f - c.charactersLeft,
                        1e-5f);
        }
    }
}

}  // namespace
