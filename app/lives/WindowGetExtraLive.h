#pragma once

#include <string>

#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// The map's extra-life window: one life for a rewarded video. The map's out-of-lives window
// opens it as the player leaves with no life, and the map opens it after a level was left
// without lives. It closes once there is a life (after the video has closed), and at once when
// the video it offers is not ready after all. While its video runs it refuses every press.
class WindowGetExtraLive : public engine::ui::Window {
public:
    static inline const std::string kPlacement = "ExtraLife_Map";

    // The window under `parent` (a canvas or a widget covering it), built switched off.
    static WindowGetExtraLive* CreateObject(engine::Engine& engine, engine::Transform& parent);

    bool adInProgress = false;  // a video it started has not closed yet

    // The video button.
    void FreeLifeClicked();
    // The close button.
    void ContinueClicked();

    // Closes with its clip and stops listening to the ads.
    void Close() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
};
