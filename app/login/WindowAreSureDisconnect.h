#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// Asks before the game leaves the cloud: disconnecting takes the profile offline (the progress
// stays on the device) and logs the player out of the social network. Either button goes back
// to the map settings window.
class WindowAreSureDisconnect : public engine::ui::Window {
public:
    // The window under `parent` (the interface's window layer), built switched off.
    static WindowAreSureDisconnect* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::GameObject> settingsWindow;

    void DisconnectClicked();
    void CloseClicked();

private:
    void BackToSettings();
};
