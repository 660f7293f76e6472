/*
 * Builds the interface pieces that windows are put together from. Widget and Stretched create a
 * child object with its rectangle, and the other builders add an image, a text or a button to such
 * a rectangle and hand back that component. PanelPicture is the exception: it dresses a rectangle
 * the caller already has. Nothing is remembered between calls, so the returned pointer is the
 * caller's handle for later changes.
 */
#include "meta/start/WindowPieces.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace WindowPieces {

namespace {

namespace ui = engine::ui;

constexpr float kPanelBorder = 48.0f;  // the panel picture's corners, kept as they are
constexpr engine::Vector2 kRibbonSize{640.0f, 160.0f};
// Upward from the panel's top edge, which is where TitleRibbon anchors the ribbon.
constexpr float kRibbonAbove = 10.0f;
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 30.0f;

}  // namespace

ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                          const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                          engine::Vector2 position) {
    auto* rect = engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
    rect->Place(anchor, size, position);
    return rect;
}

ui::RectTransform* Stretched(engine::Engine& engine, engine::Transform& parent,
                             const std::string& name) {
    auto* rect = engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
    rect->Stretch();
    return rect;
}

ui::Image* Picture(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                   const std::string& sprite, engine::Vector2 size, engine::Vector2 position,
                   engine::Vector2 anchor) {
    ui::RectTransform* rect = Widget(engine, parent, name, anchor, size, position);
    auto* image = rect->gameObject().AddComponent<ui::Image>();
    image->SetSprite(sprite);
    // The size is a box to fit into, not the drawn size: a square sprite in a 200 by 100 box comes
    // out 100 by 100.
    image->SetPreserveAspect(true);
    // A picture laid over a button would otherwise take the presses meant for it.
    image->SetRaycastTarget(false);
    return image;
}

ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                const std::string& text, int size, engine::Color colour) {
    // The text gets a child of its own that stretches with the parent, so it needs no size here
    // and follows the parent's.
    ui::RectTransform* rect = Stretched(engine, parent, name);
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

void PanelPicture(ui::RectTransform& rect) {
    auto* picture = rect.gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    picture->SetType(ui::Image::Type::Sliced);
    // The same 48 on all four sides, so only the middle stretches; a panel under 96 wide or high
    // has no room for both corners.
    picture->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});
}

ui::Text* TitleRibbon(engine::Engine& engine, engine::Transform& panel, const std::string& text) {
    ui::RectTransform* ribbon =
        Widget(engine, panel, "Header", {0.5f, 1.0f}, kRibbonSize, {0.0f, kRibbonAbove});
    auto* picture = ribbon->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/PanelHeader");
    picture->SetRaycastTarget(false);
    // The title's box is 80 narrower than the ribbon, 640 - 80 = 560, which keeps long words off
    // its ends.
    ui::RectTransform* words = Widget(engine, ribbon->transform(), "Title", {0.5f, 0.5f},
                                      {kRibbonSize.x - 80.0f, kRibbonSize.y}, {0.0f, 8.0f});
    auto* label = words->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(60);
    label->SetColor(engine::Color::White());
    label->SetRaycastTarget(false);
    return label;
}

ui::Button* ButtonOf(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                     const std::string& sprite, engine::Vector2 size, engine::Vector2 position,
                     std::function<void()> onClick, const void* owner, engine::Vector2 anchor) {
    // Unlike Picture, the image added here is left as a raycast target, since the button is
    // pressed through it.
    ui::RectTransform* rect = Widget(engine, parent, name, anchor, size, position);
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetPreserveAspect(true);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->SetSilent(true);
    // The callback is registered together with its owner, and whatever it captures must still be
    // alive when the button is pressed.
    button->onClick().Add(std::move(onClick), owner);
    return button;
}

ui::Button* CloseButton(engine::Engine& engine, engine::Transform& panel,
                        std::function<void()> onClick, const void* owner) {
    // Anchored at the upper right corner, so the inset is negative on both axes to move the button
    // left and down into the panel.
    return ButtonOf(engine, panel, "Close", "UI/ButtonClose", {kCloseSize, kCloseSize},
                    {-kCloseInset, -kCloseInset}, std::move(onClick), owner, {1.0f, 1.0f});
}

}  // namespace WindowPieces
