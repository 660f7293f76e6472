/*
 * Runs the disconnect confirmation window in a headless engine, with counters standing in for the
 * cloud's disconnect and the button sound, and a scripted social network behind the service hub.
 * The fixture puts a settings window and the window under test on one canvas; a test sets the
 * profile's online flag and the login, opens the window, presses a button and reads the counters.
 * The profile and the two hooks outlive a single test, so the constructor sets them afresh and the
 * destructor takes the hooks off.
 */
#include "app/login/WindowAreSureDisconnect.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ProfileManager.h"
#include "app/login/CloudAccount.h"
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

// Adds nothing to the base window: the tests read only whether its object is active.
class SettingsWindow : public engine::ui::Window {};

class WindowAreSureDisconnectTest : public ::testing::Test {
protected:
    WindowAreSureDisconnectTest() {
        ProfileManager::instance().ClearProfile();
        engine::ui::Sounds::SetButtonClick([this] { ++clicks; });
        CloudAccount::Replace({{}, [this] { ++disconnects; }, {}});
        engine::Engine::BuildScope scope(runner.engine());
        auto* canvas = runner.engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        engine::GameObject* object = runner.engine().CreateObject("Settings", &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        settings = object->AddComponent<SettingsWindow>();
        engine::ui::WindowClips::AddTo(*object);
        // Starts switched off, so finding it active later proves that a button brought it back.
        object->SetActive(false);
        window = WindowAreSureDisconnect::CreateObject(runner.engine(), canvas->transform());
        window->settingsWindow = object;
    }
    ~WindowAreSureDisconnectTest() override {
        // Both hooks capture this fixture, so left in place they would count into a destroyed
        // object.
        CloudAccount::Replace({});
        engine::ui::Sounds::SetButtonClick(nullptr);
    }

    // Puts the settings away again, which lets one test open the window several times, then gives
    // the opening 30 frames before a button is pressed.
    void Open() {
        settings->gameObject().SetActive(false);
        window->gameObject().SetActive(true);
        runner.Step(30);
    }

    engine::TempDataFolder dataFolder;
    // Filled in by the initialiser of socialScope below, so it must be declared before it:
    // declared after, its own nullptr would be written later and wipe the pointer.
    TestSocialNetwork* social = nullptr;
    services::ScopedService<services::social::SocialNetwork> socialScope{
        &services::ServiceHub::SetSocial, [this] {
            auto owned = std::make_unique<TestSocialNetwork>();
            social = owned.get();
            return owned;
        }()};
    // Declared after the data folder and the social network, so the engine is destroyed while both
    // still exist.
    engine::HeadlessRunner runner;
    SettingsWindow* settings = nullptr;
    WindowAreSureDisconnect* window = nullptr;
    int disconnects = 0;
    int clicks = 0;
};

// Disconnecting takes an online profile out of the cloud and logs a logged-in player out of
// the social network, each whatever the other was; every way out goes back to the settings.
TEST_F(WindowAreSureDisconnectTest, DisconnectLeavesTheCloudAndTheSocialNetwork) {
    struct Case {
        const char* name;
        bool online;
        bool loggedIn;
    };
    const Case cases[] = {
        {"online and logged in", true, true},
        {"online, logged out of the social network", true, false},
        {"offline, still logged in", false, true},
        {"neither", false, false},
    };
    // The four cases share one window and one set of counters, which is why the counts go back to
    // zero first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        disconnects = 0;
        social->logOuts = 0;
        clicks = 0;
        ProfileManager::instance().profile.onlineProfile = c.online;
        social->loggedIn = c.loggedIn;
        Open();
        window->DisconnectClicked();
        // The second press lands on a window already closing and must add nothing: online and
        // logged in still gives one disconnect, one logout and one click.
        window->DisconnectClicked();
        EXPECT_EQ(disconnects, c.online ? 1 : 0);
        EXPECT_EQ(social->logOuts, c.loggedIn ? 1 : 0);
        EXPECT_FALSE(social->IsLoggedIn());
        EXPECT_TRUE(window->closeing);
        EXPECT_TRUE(settings->gameObject().activeSelf());
        EXPECT_EQ(clicks, 1);
        // The window has to be fully off before the next case, or switching it on would not be a
        // fresh opening.
        ASSERT_TRUE(runner.RunUntil([&] { return !window->gameObject().activeSelf(); }, 60));
    }
}

// Starts online and logged in, the state in which a disconnect by mistake would show in both the
// counter and the login.
TEST_F(WindowAreSureDisconnectTest, CloseGoesBackToTheSettingsAndKeepsTheCloud) {
    ProfileManager::instance().profile.onlineProfile = true;
    social->loggedIn = true;
    Open();
    window->CloseClicked();
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(settings->gameObject().activeSelf());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(disconnects, 0);
    EXPECT_TRUE(social->IsLoggedIn());
}

}  // namespace
