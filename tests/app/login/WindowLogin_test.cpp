#include "app/login/WindowLogin.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "app/ProfileManager.h"
#include "app/login/CloudAccount.h"
#include "app/login/WindowConnectionError.h"
#include "app/ui/WaitPanel.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/WindowClips.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "tests/app/login/TestSocialNetwork.h"

namespace {

// The map settings window the login window goes back to.
class SettingsWindow : public engine::ui::Window {};

class WindowLoginTest : public ::testing::Test {
protected:
    WindowLoginTest() {
        ProfileManager::instance().ClearProfile();
        engine::ui::Sounds::SetButtonClick([this] { ++clicks; });
        CloudAccount::Replace(
            {[this](CloudAccount::SignInDone done) { signIns.push_back(std::move(done)); }, [] {},
             [this] { ++pictures; }});
        engine::Engine::BuildScope scope(engine());
        auto* canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        engine::GameObject* object = engine().CreateObject("Settings", &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        settings = object->AddComponent<SettingsWindow>();
        engine::ui::WindowClips::AddTo(*object);
        object->SetActive(false);
        login = WindowLogin::CreateObject(engine(), canvas->transform());
        error = WindowConnectionError::CreateObject(engine(), canvas->transform());
        wait = WaitPanel::CreateObject(engine(), canvas->transform());
        login->connectionErrorWindow = &error->gameObject();
        login->waitPanel = wait;
    }
    ~WindowLoginTest() override {
        CloudAccount::Replace({});
        engine::ui::Sounds::SetButtonClick(nullptr);
    }

    engine::Engine& engine() { return runner.engine(); }

    void Open() {
        login->gameObject().SetActive(true);
        runner.Step(30);
    }
    // The backend's answer to the oldest sign-in, on the next frame.
    void AnswerSignIn(bool failed) {
        CloudAccount::SignInDone done = std::move(signIns.front());
        signIns.pop_front();
        engine().mainThread().Post([done = std::move(done), failed] { done(failed); });
    }
    bool WaitShown() const { return wait->gameObject().activeSelf(); }

    engine::TempDataFolder dataFolder;
    TestSocialNetwork* social = nullptr;
    services::ScopedService<services::social::SocialNetwork> socialScope{
        &services::ServiceHub::SetSocial, [this] {
            auto owned = std::make_unique<TestSocialNetwork>();
            social = owned.get();
            return owned;
        }()};
    engine::HeadlessRunner runner;
    SettingsWindow* settings = nullptr;
    WindowLogin* login = nullptr;
    WindowConnectionError* error = nullptr;
    WaitPanel* wait = nullptr;
    std::deque<CloudAccount::SignInDone> signIns;
    int pictures = 0;
    int clicks = 0;
};

// Opened, the window offers the social network's login alone, with no wait panel and no login.
TEST_F(WindowLoginTest, OpeningShowsTheSocialNetworksButtonAlone) {
    login->loginResult = WindowLogin::kFailure;
    login->loginInProgress = true;
    wait->gameObject().SetActive(true);
    Open();
    EXPECT_EQ(login->loginResult, WindowLogin::kNoResult);
    EXPECT_FALSE(login->loginInProgress);
    EXPECT_FALSE(WaitShown());
    EXPECT_TRUE(login->providerButtonFacebook->activeSelf());
    EXPECT_FALSE(login->providerButtonApple->activeSelf());
    EXPECT_FALSE(login->providerButtonGoogle->activeSelf());
}

// Before the social network has started the button does nothing at all.
TEST_F(WindowLoginTest, BeforeTheSocialNetworkHasStartedTheButtonDoesNothing) {
    social->initialized = false;
    Open();
    login->LoginWithFacebookClicked();
    EXPECT_FALSE(login->loginInProgress);
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(social->logIns, 0);
    EXPECT_EQ(clicks, 0);
}

// While a login runs every press is ignored: no second login over the first, and the window
// stays to report how it ended.
TEST_F(WindowLoginTest, PressesWhileALoginRunsAreIgnored) {
    Open();
    login->LoginWithFacebookClicked();
    EXPECT_TRUE(login->loginInProgress);
    EXPECT_TRUE(WaitShown());
    EXPECT_EQ(clicks, 1);
    login->LoginWithFacebookClicked();
    login->CloseClicked();
    runner.Step(5);
    EXPECT_EQ(social->logIns, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(login->isOpen());

    social->EndLogIn(true);
    runner.Step(2);
    login->LoginWithFacebookClicked();
    runner.Step(2);
    EXPECT_EQ(social->logIns, 1);
    EXPECT_EQ(signIns.size(), 1u) << "one backend sign-in";
}

// How a login ends: the window closes once both answers are in and the wait panel has gone, to
// the connection-error window after any failure (logged out of the social network after a
// failed sign-in), or to the settings window it came from after a success.
TEST_F(WindowLoginTest, ALoginEndsInTheWindowItsOutcomeCallsFor) {
    struct Case {
        const char* name;
        bool fromSettings;
        bool socialLogsIn;
        bool signInFails;
        int32_t result;
    };
    const Case cases[] = {
        {"on the title", false, true, false, WindowLogin::kSuccess},
        {"from the settings", true, true, false, WindowLogin::kSuccess},
        {"refused or cancelled", true, false, false, WindowLogin::kFailure},
        {"the sign-in fails", true, true, true, WindowLogin::kFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        social->loggedIn = false;
        social->logOuts = 0;
        pictures = 0;
        error->gameObject().SetActive(false);
        settings->gameObject().SetActive(false);
        login->settingsWindow = c.fromSettings ? &settings->gameObject() : nullptr;
        Open();
        login->LoginWithFacebookClicked();
        social->EndLogIn(c.socialLogsIn);
        runner.Step(2);
        ASSERT_EQ(signIns.size(), c.socialLogsIn ? 1u : 0u);
        if (c.socialLogsIn) {
            EXPECT_EQ(login->loginResult, WindowLogin::kNoResult);
            AnswerSignIn(c.signInFails);
            runner.Step(2);
        }
        EXPECT_EQ(login->loginResult, c.result);
        EXPECT_TRUE(login->isOpen()) << "the wait panel is still going";
        ASSERT_TRUE(runner.RunUntil([&] { return !login->gameObject().activeSelf(); }, 120));
        EXPECT_FALSE(WaitShown());

        const bool success = c.result == WindowLogin::kSuccess;
        EXPECT_EQ(error->gameObject().activeSelf(), !success);
        EXPECT_EQ(settings->gameObject().activeSelf(), success && c.fromSettings);
        EXPECT_EQ(pictures, success ? 1 : 0);
        EXPECT_EQ(social->logOuts, c.signInFails ? 1 : 0);
        EXPECT_EQ(social->IsLoggedIn(), success);
    }
}

// A login left behind by a window switched off and opened again changes nothing in the new
// opening.
TEST_F(WindowLoginTest, AnAnswerToAnEarlierOpeningChangesNothing) {
    Open();
    login->LoginWithFacebookClicked();
    login->gameObject().SetActive(false);
    Open();
    social->EndLogIn(true);
    runner.Step(2);
    EXPECT_TRUE(signIns.empty());
    EXPECT_EQ(login->loginResult, WindowLogin::kNoResult);
    EXPECT_FALSE(login->loginInProgress);
}

// The close button goes back to the settings window; the connection-error window's closes even
// while it already fades.
TEST_F(WindowLoginTest, TheCloseButtonsLeaveTheWindows) {
    login->settingsWindow = &settings->gameObject();
    Open();
    login->CloseClicked();
    EXPECT_TRUE(login->closeing);
    EXPECT_TRUE(settings->gameObject().activeSelf());
    EXPECT_EQ(clicks, 1);

    error->gameObject().SetActive(true);
    runner.Step(30);
    error->CloseClicked();
    error->CloseClicked();
    EXPECT_EQ(clicks, 3);
    ASSERT_TRUE(runner.RunUntil([&] { return !error->gameObject().activeSelf(); }, 60));
}

}  // namespace
