/*
 * Assembles a window from nested widgets: a screen-wide root carrying the window component and its
 * clips, a panel centred in it, and a ribbon, a text area and a close button placed relative to
 * that panel. The result is left switched off, and whoever holds the returned pointer shows it by
 * activating its object. The close button leads back to the window's own Close.
 */
#include "app/check/CheckWindow.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"

namespace {

namespace ui = engine::ui;

constexpr float kPanelBorder = 48.0f;  // corners of the panel picture, kept as they are
const engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

// The text fills its parent, so the caller sizes and places a label through the widget it passes
// in. It takes no pointer hits, which leaves them to whatever picture lies behind it.
ui::Text* Label(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                const std::string& text, int size, engine::Color color) {
    ui::RectTransform* rect = Widget(engine, name, parent);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

CheckWindow* CheckWindow::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    // The window's object covers the screen without a picture, so the pointer goes through
    // it to the overlay's dimming everywhere but on the panel.
    ui::RectTransform* root = Widget(engine, "CheckWindow", parent);
    root->Stretch();
    engine::GameObject& object = root->gameObject();
    auto* window = object.AddComponent<CheckWindow>();
    ui::WindowClips::AddTo(object);

    ui::RectTransform* panel = Widget(engine, "Panel", root->transform());
    panel->Place({0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
    auto* panelImage = panel->gameObject().AddComponent<ui::Image>();
    panelImage->SetSprite("UI/Panel");
    panelImage->SetType(ui::Image::Type::Sliced);
    panelImage->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    ui::RectTransform* header = Widget(engine, "Header", panel->transform());
    // The offset is from the panel's top edge to the ribbon's centre: 90 - 80 = 10 up. Half of the
    // 160 height on top of that reaches 90, which is kHeaderAbove; the 80 must stay half the
    // height if the ribbon is resized.
    header->Place({0.5f, 1.0f}, {640.0f, 160.0f}, {0.0f, kHeaderAbove - 80.0f});
    header->gameObject().AddComponent<ui::Image>()->SetSprite("UI/PanelHeader");
    Label(engine, "Title", header->transform(), "<b>Window</b>", 56, engine::Color::White());

    ui::RectTransform* body = Widget(engine, "Body", panel->transform());
    body->SetAnchors({0.08f, 0.15f}, {0.92f, 0.75f});
    // With no size of its own the body is exactly the anchored share of the panel: from 0.15 to
    // 0.75 of 640, so 96 to 480 above the bottom edge, clear of the ribbon, which hangs down to
    // 570.
    body->SetSizeDelta({});
    Label(engine, "Text", body->transform(), "The level waits behind the dimming.\nClose me.", 44,
          kInk);

    ui::RectTransform* close = Widget(engine, "Close", panel->transform());
    // At 120 wide and centred 30 in, the button sticks out 60 - 30 = 30 past the panel's top and
    // right edges.
    close->Place({1.0f, 1.0f}, {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    close->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonClose");
    auto* button = close->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add([window] { window->CloseClicked(); }, window);

    object.SetActive(false);
    return window;
}
