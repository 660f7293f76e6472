#pragma once

#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// Tells the player that the login did not go through (no server reachable, the login refused
// or cancelled, or the backend sign-in failed), with a button to leave it by.
class WindowConnectionError : public engine::ui::Window {
public:
    // The window under `parent` (the interface's window layer), built switched off.
    static WindowConnectionError* CreateObject(engine::Engine& engine, engine::Transform& parent);

    // Click and close, even while it fades already.
    void CloseClicked();
};
