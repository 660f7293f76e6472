/*
 * Builds a plain panel with a line of text and a close button, switched off until something opens
 * it. A caller hands over the window to return to through backWindow, and the close click uses
 * that reference up, so it has to be set again for each visit.
 */
#include "app/check/CheckShopWindow.h"

#include "app/lives/LivesLookParts.h"
#include "app/lives/LivesTrade.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

void CheckShopWindow::CloseClicked() {
    if (closeing) {
        return;
    }
    Close();
    if (engine::GameObject* back = backWindow.get()) {
        back->SetActive(true);
    }
    // Forgotten once used, so that a later visit with no window to go back to does not switch this
    // one on.
    backWindow = nullptr;
    LivesTrade::PlayClick();
}

CheckShopWindow* CheckShopWindow::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    engine::ui::RectTransform* root = LivesLook::Widget(engine, parent, "CheckShopWindow");
    auto* window = root->gameObject().AddComponent<CheckShopWindow>();
    engine::ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), {860.0f, 520.0f}, "Shop");
    engine::ui::RectTransform* body = LivesLook::Widget(engine, panel->transform(), "Body");
    body->SetAnchors({0.08f, 0.15f}, {0.92f, 0.8f});
    body->SetSizeDelta({});
    LivesLook::Label(engine, body->transform(), "Text",
                     "The shop opens here.\nClose it to go back.", 46, LivesLook::kInk);
    LivesLook::CloseButton(
        engine, *panel, [window] { window->CloseClicked(); }, window);
    root->gameObject().SetActive(false);
    return window;
}
