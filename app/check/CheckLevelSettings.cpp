/*
 * Registers three scenes that show one level window each over a started level. They share one
 * builder and one driver and differ only in the callback they pass. The driver decides when to
 * open, at the level's start or at a key, and hands the callback a powerup number; the callback
 * finds or makes its window, sets the powerup where the window takes one, and activates it.
 */
#include "app/check/CheckLevelSettings.h"

#include <functional>

#include "app/GameScenes.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"
#include "level/windows/BuyPowerupsLook.h"
#include "level/windows/WindowBuyPowerups.h"
#include "level/windows/WindowBuyPowerupsNew.h"
#include "level/windows/WindowSettings.h"

namespace CheckLevelSettings {

namespace {

// Indexed by powerup number less one: powerup 3 is at index 2, Digit3.
constexpr engine::Key kPowerupKeys[] = {engine::Key::Digit1, engine::Key::Digit2,
                                        engine::Key::Digit3, engine::Key::Digit4,
                                        engine::Key::Digit5};

// Opens its window once the level has started, and again at a key while no window is open:
// `open` gets the key's powerup (1..5, or 0 for the open key).
class OverLevelDriver : public engine::Behaviour {
public:
    // Set by Build right after the component is added; while it is empty, Update does nothing and
    // the first opening stays pending.
    std::function<void(engine::Engine&, int)> open;

protected:
    void Update() override {
        const GameController* game = GameController::instance();
        if (game == nullptr || !game->IsLevelStarted() || !open) {
            return;
        }
        if (!opened_) {
            opened_ = true;
            open(engine(), 0);
            // The first opening uses up the frame, so a key pressed in that same frame does not
            // open the window a second time.
            return;
        }
        // Any active window of the level holds the keys back, not just the one this scene opens.
        if (game->AnyWindowActive()) {
            return;
        }
        if (engine().input().KeyPressed(kOpenKey)) {
            open(engine(), 0);
        }
        for (int id = 1; id <= 5; ++id) {
            if (engine().input().KeyPressed(kPowerupKeys[id - 1])) {
                open(engine(), id);
            }
        }
    }

private:
    bool opened_ = false;
};

// Gives null, with the path logged, both when no object is at the path and when the object lacks
// the component W. Callers then open nothing.
template <class W>
W* WindowAt(engine::Engine& e, const std::string& path) {
    engine::GameObject* object = e.Find(path);
    W* window = object != nullptr ? object->GetComponent<W>() : nullptr;
    if (window == nullptr) {
        engine::Log::Error("no window at " + path);
    }
    return window;
}

void Build(engine::Engine& e, const std::string& name,
           std::function<void(engine::Engine&, int)> open) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::Engine::BuildScope scope(e);
    GameScenes::CreateApplicationObject(e);
    e.CreateObject(name)->AddComponent<OverLevelDriver>()->open = std::move(open);
}

void BuildBuyPowerups(engine::Engine& e) {
    Build(e, kBuyPowerups, [](engine::Engine& engine, int id) {
        if (auto* window =
                WindowAt<WindowBuyPowerupsNew>(engine, "LevelCanvas/SafeArea/WindowBuyPowerups")) {
            // The open key and the first opening pass 0, which becomes powerup 1; key 4 passes 4
            // unchanged. The choice is made before the window is activated.
            window->Prepare(id == 0 ? 1 : id);
            window->gameObject().SetActive(true);
        }
    });
}

// Nothing in the level opens the counter window: the scene makes its own on first use, over
// the dimming and with the level's shop, as the level would.
WindowBuyPowerups* CounterWindow(engine::Engine& e) {
    // Later openings reuse the window found under this name, so the shop link and the overlay
    // entry below are made once, when it is first built.
    if (engine::GameObject* built = e.Find("LevelCanvas/SafeArea/WindowBuyPowerupsCounter")) {
        return built->GetComponent<WindowBuyPowerups>();
    }
    engine::GameObject* area = e.Find("LevelCanvas/SafeArea");
    // The overlay is reached through the controller, since both the shop and the list of windows
    // come from it; without it no window is built.
    const GameController* game = GameController::instance();
    UIOverlay* overlay = game != nullptr && game->uiOverlayGO.get() != nullptr
                             ? game->uiOverlayGO->GetComponent<UIOverlay>()
                             : nullptr;
    if (area == nullptr || overlay == nullptr) {
        engine::Log::Error("no level interface for the counter window");
        return nullptr;
    }
    WindowBuyPowerups* window = BuyPowerupsLook::BuildCounterWindow(e, area->transform());
    window->shopWindow = overlay->shopWindow;
    overlay->windows.emplace_back(&window->gameObject());
    return window;
}

void BuildBuyPowerupsCounter(engine::Engine& e) {
    Build(e, kBuyPowerupsCounter, [](engine::Engine& engine, int id) {
        if (WindowBuyPowerups* window = CounterWindow(engine)) {
            // Here 0 stands for powerup 2, the shufflers, not 1 as in the packs window.
            window->Set(id == 0 ? 2 : id);
            window->gameObject().SetActive(true);
        }
    });
}

// The callback ignores the powerup number, so the keys 1 to 5 open the settings just as the open
// key does.
void BuildSettings(engine::Engine& e) {
    Build(e, kSettings, [](engine::Engine& engine, int) {
        if (auto* window =
                WindowAt<WindowSettings>(engine, "LevelCanvas/SafeArea/WindowSettings")) {
            window->gameObject().SetActive(true);
        }
    });
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kBuyPowerups, BuildBuyPowerups);
    engine.scenes().Register(kBuyPowerupsCounter, BuildBuyPowerupsCounter);
    engine.scenes().Register(kSettings, BuildSettings);
}

}  // namespace CheckLevelSettings
