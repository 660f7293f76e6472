#pragma once

#include <string>

#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

// The small message window: one line of news for the player (a purchase that did not go
// through) and a button to leave it by. A window that gave way to it sets `backWindow`, which
// comes back when the player closes this one. It opens and closes as every window does.
//
//     info->SetText("Purchase Failed. ...");
//     info->backWindow = shop->backWindow;
//     info->gameObject().SetActive(true);
class WindowInfo : public engine::ui::Window {
public:
    // A full-screen window under `parent` (the interface's window layer), switched off: a
    // parchment card with its message and an OK button.
    static WindowInfo* CreateObject(engine::Engine& engine, engine::Transform& parent);

    // --- Scene references ------------------------------------------------------------------
    engine::Ref<engine::ui::Text> text;
    // The message is broken into lines at spaces so that none is longer than this many
    // characters (the card's width at its font size); 0 keeps it on one line.
    int charactersPerLine = 0;

    // --- State -----------------------------------------------------------------------------
    // Switched on again when this window is closed by the player; empty after that.
    engine::Ref<engine::GameObject> backWindow;

    // The message shown (as given; the label has it broken into lines).
    void SetText(std::string message);
    const std::string& message() const { return message_; }
    void SetBackWindow(engine::GameObject* window) { backWindow = window; }
    // The OK and close buttons: closes, and brings `backWindow` back.
    void CloseClicked();

private:
    std::string message_;
};
