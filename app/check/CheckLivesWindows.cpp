#include "app/check/CheckLivesWindows.h"

#include <initializer_list>

#include "app/AdsManager.h"
#include "app/GameScenes.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/TimeEventsManager.h"
#include "app/check/CheckMapGround.h"
#include "app/check/CheckShopWindow.h"
#include "app/lives/CoinsPanel.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/LivesPanel.h"
#include "app/lives/WindowGetExtraLive.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Window.h"

namespace CheckLivesWindows {

namespace {

namespace ui = engine::ui;

// Started on their own, without the application object that reads the player's profile, these
// scenes read it first, so that what is bought or watched here is saved into it rather than
// over it.
void ReadPlayer() {
    if (PersistenceObject::instance() == nullptr) {
        ProfileManager::instance().Load();
    }
}

// As after losing the last life: none left, and the refill period starts now.
void TakeAllLives(engine::Engine& engine) {
    Profile& profile = ProfileManager::instance().profile;
    profile.lives = 0;
    profile.loseLiveTimestamp = engine.wallClock().Now();
}

// The videos the windows offer: the house ad, as in the game, made here because these scenes
// are started without the application object that makes it.
void MakeAdsManager(engine::Engine& engine) {
    if (AdsManager::instance() == nullptr) {
        AdsManager::CreateObject(engine);
    }
}

// Opens the first window once the first second has passed, each window at its key (and closes
// it when it is open), and refills lives from the wall clock, which the application object
// does in the game.
class WindowsDriver : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> outOfLives;
    engine::Ref<engine::GameObject> extraLife;  // may be absent

protected:
    void Start() override { startTime_ = engine().time().time(); }
    void Update() override {
        TimeEventsManager::UpdateLives();
        if (!openedOnce_ && engine().time().time() - startTime_ >= kOpenAfterSeconds - 1e-9) {
            openedOnce_ = true;
            Toggle(outOfLives.get());
        }
        if (engine().input().KeyPressed(kOutOfLivesKey)) {
            Toggle(outOfLives.get());
        }
        if (engine().input().KeyPressed(kExtraLifeKey)) {
            Toggle(extraLife.get());
        }
    }

private:
    static void Toggle(engine::GameObject* object) {
        if (object == nullptr) {
            return;
        }
        auto* window = object->GetComponent<ui::Window>();
        if (window != nullptr && window->isOpen()) {
            window->Close();
        } else if (!object->activeSelf()) {
            object->SetActive(true);
        }
    }

    double startTime_ = 0.0;
    bool openedOnce_ = false;
};

void BuildLivesWindows(engine::Engine& e) {
    ReadPlayer();
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    MakeAdsManager(e);

    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = BuildCheckMapGround(e);

    LivesPanel* lives = LivesPanel::CreateObject(e, root->transform());
    CoinsPanel* coins = CoinsPanel::CreateObject(e, root->transform());
    // The dimming over the counters, the windows over the dimming.
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    WindowOutOfLivesMap* outOfLives = WindowOutOfLivesMap::CreateObject(e, root->transform());
    WindowGetExtraLive* extraLife = WindowGetExtraLive::CreateObject(e, root->transform());
    CheckShopWindow* shop = CheckShopWindow::CreateObject(e, root->transform());
    LivesCoinsPanel::CreateObject(e, root->transform(), *overlay);

    lives->outOflivesWindow = &outOfLives->gameObject();
    coins->shopWindow = &shop->gameObject();
    outOfLives->shopWindow = &shop->gameObject();
    outOfLives->getExtraLiveWindow = &extraLife->gameObject();
    overlay->shopWindow = &shop->gameObject();
    for (engine::ui::Window* window :
         std::initializer_list<engine::ui::Window*>{outOfLives, extraLife, shop}) {
        overlay->windows.emplace_back(&window->gameObject());
    }

    auto* driver = root->AddComponent<WindowsDriver>();
    driver->outOfLives = &outOfLives->gameObject();
    driver->extraLife = &extraLife->gameObject();
    TakeAllLives(e);
}

void BuildOutOfLivesOverLevel(engine::Engine& e) {
    ReadPlayer();
    const engine::SceneManager::Builder* level = e.scenes().Find(GameScenes::kCoreGame);
    if (level == nullptr) {
        engine::Log::Error(kOutOfLivesOverLevel + ": the level scene is not registered");
        return;
    }
    (*level)(e);
    MakeAdsManager(e);

    engine::Engine::BuildScope scope(e);
    engine::GameObject* overlayObject = e.Find("LevelCanvas/UIOverlay");
    engine::GameObject* container = e.Find("LevelCanvas/SafeArea");
    engine::GameObject* windowObject = e.Find("LevelCanvas/SafeArea/WindowOutOfLives");
    auto* overlay = overlayObject ? overlayObject->GetComponent<UIOverlay>() : nullptr;
    auto* window = windowObject ? windowObject->GetComponent<WindowOutOfLives>() : nullptr;
    if (overlay == nullptr || container == nullptr || window == nullptr) {
        engine::Log::Error(kOutOfLivesOverLevel + ": the level has no get-lives window");
        return;
    }
    // The level's own shop when it has one, else the stand-in.
    if (overlay->shopWindow.get() == nullptr) {
        CheckShopWindow* shop = CheckShopWindow::CreateObject(e, container->transform());
        overlay->shopWindow = &shop->gameObject();
        overlay->windows.emplace_back(&shop->gameObject());
    }
    window->shopWindow = overlay->shopWindow;

    auto* driver = e.CreateObject(kOutOfLivesOverLevel)->AddComponent<WindowsDriver>();
    driver->outOfLives = windowObject;
    TakeAllLives(e);
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kLivesWindows, BuildLivesWindows);
    engine.scenes().Register(kOutOfLivesOverLevel, BuildOutOfLivesOverLevel);
}

}  // namespace CheckLivesWindows
