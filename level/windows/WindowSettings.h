#pragma once

#include <string>

#include "app/ui/Closeable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

// The level's settings window, opened by the menu button: the level's number, the sound and
// music switches, and the way out of the level. Leaving before the first move (or powerup) is
// free and goes straight to the map; after it the give-up window asks first, since leaving
// then costs the attempt and a life. The overlay's shop button may close it.
class WindowSettings : public engine::ui::Window, public Closeable {
public:
    static inline const std::string kMapScene = "Map";

    // A change event nobody listens to: it stands in for a switch's own while the window sets
    // the switch to what the profile holds, so that showing a setting never writes it back.
    static inline engine::Event<bool> emptyToggleEvent;

    // --- Scene references --------------------------------------------------------------------
    engine::Ref<engine::GameObject> soundToggleGO;
    engine::Ref<engine::GameObject> musicToggleGO;
    engine::Ref<engine::ui::Text> headerText;      // "Level" and the level's number
    engine::Ref<engine::GameObject> giveUpWindow;  // the level scene's WindowGiveUp

    // The two switches' toggles, taken from their objects when the window is first switched on.
    engine::Ref<engine::ui::Toggle> soundToggle;
    engine::Ref<engine::ui::Toggle> musicToggle;

    // Either switch changed: both are stored in the profile, which is saved (they stay on this
    // device: the sync hears nothing). The click that confirms it sounds only with sound on.
    void ToggleChanged();
    // The quit button: the map at once before the first move, else the give-up window.
    void QuitLevelClicked();
    void CloseClicked();
    // Sets the switch without its change listeners hearing of it.
    static void SetToggleValue(engine::ui::Toggle& toggle, bool value);

    void Close() override { engine::ui::Window::Close(); }

protected:
    void Created() override;
    void OnEnable() override;
};
