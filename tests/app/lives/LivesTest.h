#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/ui/ShopWindowLink.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Window.h"
#include "services/ads/AdCallback.h"
#include "tests/app/TempResources.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace lives_test {

// A shop that remembers who sent the player to it.
class TestShop : public engine::Behaviour, public ShopWindowLink {
public:
    std::vector<engine::GameObject*> backWindows;  // every SetBackWindow, in order
    void SetBackWindow(engine::GameObject* window) override { backWindows.push_back(window); }
    bool IsOpen() const override { return gameObject().activeSelf(); }
    void Open() override { gameObject().SetActive(true); }
};

// A window that only opens and closes (the level-failed window, the extra-life window's place).
class PlainWindow : public engine::ui::Window {};

// The world of the lives windows and panels: the test's own data folder and fake services, a
// headless engine with its wall clock set, a new player profile and sync manager (online, so
// that coins reach the sync queue), the ads manager over the fake ad service, a sound manager
// whose click is recorded, a canvas, a shop and a plain window to wire them to.
class LivesTest : public ::testing::Test {
protected:
    static inline const engine::DateTime kNow{2024, 6, 1, 12, 0, 0};

    LivesTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        profile().onlineProfile = true;
        engine::Engine::BuildScope scope(engine());
        AdsManager::CreateObject(engine());
        sound = SoundManager::CreateObject(engine())->GetComponent<SoundManager>();
        sound->switches = {[] { return true; }, [] { return true; }};
        sound->uiButton = engine::AudioClip::Create("uiButton", 1.0f);
        canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        shop = engine().CreateObject("Shop")->AddComponent<TestShop>();
        shop->gameObject().SetActive(false);
        other = AddPlainWindow("Other");
    }
    ~LivesTest() override {
        ProfileManager::instance().ClearProfile();
        testing_support::ResetSyncManager();
    }

    engine::Engine& engine() { return runner.engine(); }
    Profile& profile() { return ProfileManager::instance().profile; }
    AdsManager& ads() { return *AdsManager::instance(); }
    services::ads::FakeAdService& adService() { return *fakes.adService; }
    std::vector<std::string> analytics(const std::string& service = "eventAnalytics") const {
        return fakes.analytics->Lines(service);
    }
    int clicks() const {
        int count = 0;
        for (const std::string& clip : recorder->PlayedClips()) {
            count += clip == "uiButton" ? 1 : 0;
        }
        return count;
    }
    void Forget() {
        recorder->Clear();
        fakes.analytics->Clear();
    }

    engine::GameObject* AddPlainWindow(const std::string& name) {
        engine::Engine::BuildScope scope(engine());
        engine::GameObject* object = engine().CreateObject(name, &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        object->AddComponent<PlainWindow>();
        object->SetActive(false);
        return object;
    }
    // A window of the kind built on the canvas, switched off.
    template <class W>
    W* Build() {
        W* window = W::CreateObject(engine(), canvas->transform());
        runner.Step();
        return window;
    }
    // Switched on and its first frame run.
    template <class W>
    void Open(W* window) {
        window->gameObject().SetActive(true);
        runner.Step();
    }
    // A ready video, shown at once and left on screen until the test ends it.
    void VideoReady() { adService().SetLoaded(services::ads::AdKind::RewardedVideo, true); }
    // The video on screen ends as `callbacks` say; the windows hear of it in the next frame.
    void EndVideo(const std::vector<services::ads::AdCallback>& callbacks) {
        adService().Deliver(callbacks);
        runner.Step();
    }
    // As after losing the last life `secondsAgo` seconds ago.
    void OutOfLives(int secondsAgo = 0) {
        profile().lives = 0;
        profile().loseLiveTimestamp = kNow - engine::TimeSpan(0, 0, 0, secondsAgo);
    }

    engine::TempDataFolder dataFolder;
    testing_support::TempResources resources;
    engine::ScopedAudioRecorder recorder;
    testing_support::ServiceFakes fakes;  // before the engine: the ads manager lets go first
    engine::HeadlessRunner runner;
    SoundManager* sound = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    TestShop* shop = nullptr;
    engine::GameObject* other = nullptr;
};

}  // namespace lives_test
