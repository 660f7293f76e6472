#pragma once

#include "app/ui/ShopWindowLink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

// A stand-in for the shop in the check scenes that have none: a plain window that says it is
// the shop, whose close button switches on again the window that sent the player here, as the
// shop does. Nothing is sold in it.
class CheckShopWindow : public engine::ui::Window, public ShopWindowLink {
public:
    // The window under `parent` (a canvas or a widget covering it), built switched off.
    static CheckShopWindow* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::GameObject> backWindow;

    void SetBackWindow(engine::GameObject* window) override { backWindow = window; }
    bool IsOpen() const override { return gameObject().activeSelf(); }
    void Open() override { gameObject().SetActive(true); }

    // The close button: closes, and the window the player came from opens again.
    void CloseClicked();
};
