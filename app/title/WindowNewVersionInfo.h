#pragma once

#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// Tells the player that a newer version of the game is out: Update opens the game's page in
// the store, the close button leaves it for now. The title screen opens it at most once a
// visit.
class WindowNewVersionInfo : public engine::ui::Window {
public:
    // The window under `parent` (the interface's window layer), built switched off.
    static WindowNewVersionInfo* CreateObject(engine::Engine& engine, engine::Transform& parent);

    void CloseClicked();
    void UpdateClicked();

protected:
    void OnEnable() override;
};
