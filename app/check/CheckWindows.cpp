/*
 * Registers a scene that runs the level scene's builder and then lays a second canvas over it with
 * an open button, an overlay and the check window. A driver on that canvas opens the window by
 * timer, by key or by button, all through its Open. The overlay is given the window's object in
 * its list, and the driver holds a reference to the window that it checks before each use.
 */
#include "app/check/CheckWindows.h"

#include "app/GameScenes.h"
#include "app/check/CheckWindow.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CheckWindows {

namespace {

namespace ui = engine::ui;

// Opens the window once its first second has passed, and again (or closes it) at the key.
class WindowCheckDriver : public engine::Behaviour {
public:
    engine::Ref<CheckWindow> window;

    // Harmless to call at any time: it does nothing when the window is gone or its object is still
    // active.
    void Open() {
        if (CheckWindow* shown = window.get(); shown && !shown->gameObject().activeSelf()) {
            shown->gameObject().SetActive(true);
        }
    }

protected:
    void Start() override { startTime_ = engine().time().time(); }
    void Update() override {
        CheckWindow* shown = window.get();
        if (shown == nullptr) {
            return;
        }
        // The small tolerance absorbs rounding in the summed frame times: a total of 0.9999999999
        // counts as the full second instead of waiting one more frame. The key also works before
        // this moment, and the timed opening still follows, so a window opened and closed early
        // comes up once more.
        if (!openedOnce_ && engine().time().time() - startTime_ >= kOpenAfterSeconds - 1e-9) {
            openedOnce_ = true;
            Open();
        } else if (engine().input().KeyPressed(kToggleKey)) {
            if (shown->isOpen()) {
                shown->Close();
            } else {
                Open();
            }
        }
    }

private:
    double startTime_ = 0.0;
    bool openedOnce_ = false;
};

// A button in the lower right corner that opens the window again; the dimming covers it
// while the window is open.
void AddOpenButton(engine::Engine& e, engine::Transform& canvas, WindowCheckDriver& driver) {
    auto* rect = e.CreateObject("OpenButton", &canvas)->AddComponent<ui::RectTransform>();
    // The centre lies 220 in from the right edge and 100 up, so a 360 by 130 button keeps 220 -
    // 180 = 40 free on the right and 100 - 65 = 35 below.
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

// The level is built first, by its own registered builder. Without one there is nothing to lay the
// window over, so an error is logged and the scene stays empty.
void BuildWindowOverLevel(engine::Engine& e) {
    const engine::SceneManager::Builder* level = e.scenes().Find(GameScenes::kCoreGame);
    if (level == nullptr) {
        engine::Log::Error(kWindowOverLevel + ": the level scene is not registered");
        return;
    }
    (*level)(e);

    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("WindowsCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kWindowsSortingOrder);
    canvas->SetMatchWidthOrHeight(kWindowsMatch);
    auto* driver = root->AddComponent<WindowCheckDriver>();
    // The button is created before the overlay, and the window after it, because later children of
    // the canvas draw in front: the dimming has to cover the button but not the window.
    AddOpenButton(e, root->transform(), *driver);
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    CheckWindow* window = CheckWindow::CreateObject(e, root->transform());
    overlay->windows.emplace_back(&window->gameObject());
    driver->window = window;
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kWindowOverLevel, BuildWindowOverLevel);
}

}  // namespace CheckWindows
