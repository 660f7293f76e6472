#include "app/check/CheckStartLevel.h"

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/MissionsManager.h"
#include "meta/mana/ManaWindowLook.h"
#include "meta/mana/WindowBuyMana.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevelNew.h"
#include "meta/start/WindowStartLevelNewCG.h"

namespace CheckStartLevel {

namespace {

namespace ui = engine::ui;

// The map starts the next mission as it opens; until it exists the check scenes do, so the
// window shows the running mission beside its panel.
void StartAMission() {
    if (!MissionsManager::IsMissionActive()) {
        MissionsManager::TriggerMission();
    }
}

// The backdrop's proportions (its picture's).
constexpr float kBackdropAspect = 9.0f / 16.0f;

// Makes the level active once the application object has done its first frame (which makes
// level 1 active) and opens the window for it, as the map does when a pin is tapped; again at
// the key or the button.
class StartLevelDriver : public engine::Behaviour {
public:
    engine::Ref<WindowStartLevelNew> window;
    engine::Ref<UIOverlay> overlay;

    void Open() {
        WindowStartLevelNew* start = window.get();
        PersistenceObject* app = PersistenceObject::instance();
        if (start == nullptr || app == nullptr || (overlay && overlay->AnyWindowActive())) {
            return;
        }
        if (app->levelNumber != kLevel && !app->SetActiveLevel(kLevel)) {
            engine::Log::Error(kStartLevel + ": level " + std::to_string(kLevel) +
                               " cannot be played");
            return;
        }
        StartAMission();
        const Profile& profile = ProfileManager::instance().profile;
        start->Prepare(profile.levelStats[kLevel].stars, profile.mana);
        start->gameObject().SetActive(true);
    }

protected:
    void Update() override {
        const PersistenceObject* app = PersistenceObject::instance();
        if (!opened_ && app != nullptr && app->ReadyToGo()) {
            opened_ = true;
            Open();
        } else if (opened_ && engine().input().KeyPressed(kOpenKey)) {
            Open();
        }
    }

private:
    bool opened_ = false;
};

// Opens the level scene's start window over the level once it has started, with the level's
// stars and the player's mana; again at the key while no window is open.
class OverLevelDriver : public engine::Behaviour {
protected:
    void Update() override {
        const GameController* game = GameController::instance();
        PersistenceObject* app = PersistenceObject::instance();
        if (game == nullptr || app == nullptr || !app->ReadyToGo() || !game->IsLevelStarted()) {
            return;
        }
        if (!opened_ || (engine().input().KeyPressed(kOpenKey) && !game->AnyWindowActive())) {
            opened_ = true;
            Open(*app);
        }
    }

private:
    void Open(PersistenceObject& app) {
        engine::GameObject* object = engine().Find("LevelCanvas/SafeArea/WindowStartLevelNewCG");
        auto* window = object != nullptr ? object->GetComponent<WindowStartLevelNewCG>() : nullptr;
        // Play loads the level scene again for the active level.
        if (window == nullptr || (app.levelNumber != kLevel && !app.SetActiveLevel(kLevel))) {
            engine::Log::Error(kStartLevelOverLevel + ": no start window for level " +
                               std::to_string(kLevel));
            return;
        }
        StartAMission();
        const Profile& profile = ProfileManager::instance().profile;
        window->Prepare(profile.levelStats[kLevel].stars, profile.mana);
        window->gameObject().SetActive(true);
    }

    bool opened_ = false;
};

// A plain map behind the window: its picture covers the screen, cut to the screen's shape.
void Backdrop(engine::Engine& e) {
    engine::GameObject* root = e.CreateObject("MapBackdrop");
    root->AddComponent<ui::Canvas>()->SetSortingOrder(0);
    auto* rect = e.CreateObject("Picture", &root->transform())->AddComponent<ui::RectTransform>();
    rect->Stretch();
    auto* fitter = rect->gameObject().AddComponent<ui::AspectRatioFitter>();
    fitter->SetMode(ui::AspectRatioFitter::Mode::EnvelopeParent);
    fitter->SetAspectRatio(kBackdropAspect);
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("Check/map_backdrop");
    picture->SetRaycastTarget(false);
}

void AddOpenButton(engine::Engine& e, engine::Transform& canvas, StartLevelDriver& driver) {
    auto* rect = e.CreateObject("OpenButton", &canvas)->AddComponent<ui::RectTransform>();
    rect->Place({1.0f, 0.0f}, kOpenButtonSize, kOpenButtonPosition);
    rect->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonGreen");
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add([&driver] { driver.Open(); }, &driver);
    auto* labelRect =
        e.CreateObject("Label", &rect->transform())->AddComponent<ui::RectTransform>();
    labelRect->Stretch();
    auto* label = labelRect->gameObject().AddComponent<ui::Text>();
    label->SetText("<b>Open</b>");
    label->SetFontSize(56);
    label->SetRaycastTarget(false);
}

void BuildStartLevel(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    // Kept from the first scene when the game came through it; copies made here remove
    // themselves then.
    GameScenes::CreateApplicationObject(e);
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    Backdrop(e);

    engine::GameObject* root = e.CreateObject("WindowsCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kWindowsSortingOrder);
    canvas->SetMatchWidthOrHeight(kWindowsMatch);
    auto* driver = root->AddComponent<StartLevelDriver>();
    AddOpenButton(e, root->transform(), *driver);
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    WindowStartLevelNew* start = StartWindowLook::BuildMapWindow(e, root->transform());
    WindowBuyMana* mana = ManaWindowLook::BuildMapWindow(e, root->transform());
    start->buyBoostersWindow = mana;
    mana->startLevelWindow = start;
    overlay->windows.emplace_back(&start->gameObject());
    overlay->windows.emplace_back(&mana->gameObject());
    driver->window = start;
    driver->overlay = overlay;
    Fader::CreateObject(e, false);
}

void BuildStartLevelOverLevel(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::Engine::BuildScope scope(e);
    GameScenes::CreateApplicationObject(e);
    e.CreateObject(kStartLevelOverLevel)->AddComponent<OverLevelDriver>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kStartLevel, BuildStartLevel);
    engine.scenes().Register(kStartLevelOverLevel, BuildStartLevelOverLevel);
}

}  // namespace CheckStartLevel
