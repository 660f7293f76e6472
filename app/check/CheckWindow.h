#pragma once

#include "app/ui/Closeable.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// The plainest window the game's convention allows, for looking at windows over a level: a
// panel with a title ribbon, a line of text and a close button. It opens with "panelFallDown"
// and the window sound, closes with "fadeOut", and gives way to the shop like the level's
// windows do.
class CheckWindow : public engine::ui::Window, public Closeable {
public:
    // Reference pixels of the panel, centred on the screen.
    static constexpr float kPanelWidth = 860.0f;
    static constexpr float kPanelHeight = 640.0f;
    // The close button, centred this far in from the panel's upper right corner: it stands out
    // over the panel's edge by half its size less that.
    static constexpr float kCloseSize = 120.0f;
    static constexpr float kCloseInset = 30.0f;
    // How far the title ribbon reaches above the panel.
    static constexpr float kHeaderAbove = 90.0f;

    // The window under `parent` (a canvas or a widget covering it), built switched off.
    static CheckWindow* CreateObject(engine::Engine& engine, engine::Transform& parent);

    void Close() override { engine::ui::Window::Close(); }
    void CloseClicked() { Close(); }
};
