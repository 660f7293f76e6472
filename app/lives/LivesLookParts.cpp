/*
 * Builds the pieces of the parchment windows in the scene tree, each function adding its objects
 * under the parent it is given. Rectangles start with Widget, and the other functions add a text,
 * picture or button and place it. A window needs WindowPanel first, since the close button and the
 * contents hang from the panel it returns. Vertical offsets grow upward, so a place under the
 * panel's top edge has a negative one.
 */
#include "app/lives/LivesLookParts.h"

#include <utility>

#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"

namespace LivesLook {

namespace {

namespace ui = engine::ui;

constexpr float kPanelBorder = 48.0f;  // the panel picture's corners, kept as they are
constexpr engine::Vector2 kHeaderSize{640.0f, 160.0f};
constexpr float kHeaderRaise = 10.0f;  // the ribbon's middle above the panel's top edge
constexpr float kCloseSize = 120.0f;
// The button is 120 wide with its middle 30 inside each edge, so 60 - 30 = 30 of it stands out
// past the panel's top and right.
constexpr float kCloseInset = 30.0f;

}  // namespace

// Without a localization manager the text comes back as it was given, so callers need no check.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                          const std::string& name) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

// The text is shown as given, not translated: callers with words for the player pass them through
// Localized first.
ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                const std::string& text, int size, engine::Color colour,
                engine::TextAlignment alignment) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

ui::Image* Picture(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                   const std::string& sprite) {
    auto* picture = Widget(engine, parent, name)->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

ui::RectTransform* Area(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        engine::Vector2 min, engine::Vector2 max) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->SetAnchors(min, max);
    // With no size of its own the rectangle follows its anchors alone: from {0.3, 0} to {0.8, 1}
    // it is half the parent's width and its full height, and it resizes with the parent.
    rect->SetSizeDelta({});
    return rect;
}

ui::Image* FillingPicture(engine::Engine& engine, engine::Transform& parent,
                          const std::string& sprite) {
    ui::Image* picture = Picture(engine, parent, "Picture", sprite);
    picture->GetComponent<ui::RectTransform>()->Stretch();
    return picture;
}

ui::RectTransform* WindowPanel(engine::Engine& engine, engine::GameObject& window,
                               engine::Vector2 size, const std::string& title) {
    // The window must already have a RectTransform, as an object made by Widget does.
    window.GetComponent<ui::RectTransform>()->Stretch();
    ui::WindowClips::AddTo(window);

    ui::RectTransform* panel = Widget(engine, window.transform(), "Panel");
    panel->Place({0.5f, 0.5f}, size);
    // Not made by Picture, which would keep the sprite's shape and let the pointer through; the
    // panel has to stretch to `size` and stop the pointer.
    auto* picture = panel->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    ui::RectTransform* header = Widget(engine, panel->transform(), "Header");
    // The ribbon is 160 high with its middle 10 above the edge, so it reaches 90 above the panel
    // and covers its top 70.
    header->Place({0.5f, 1.0f}, kHeaderSize, {0.0f, kHeaderRaise});
    header->gameObject().AddComponent<ui::Image>()->SetSprite("UI/PanelHeader");
    // Translated before the bold tags go on, so the lookup sees the bare title.
    Label(engine, header->transform(), "Title", "<b>" + Localized(title) + "</b>", 56,
          engine::Color::White());
    return panel;
}

// The button comes back without a place or size; CloseButton and ButtonBelow set them, and another
// caller must do so itself.
ui::RectTransform* PressButton(engine::Engine& engine, engine::Transform& parent,
                               const std::string& name, const std::string& sprite,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->SetSilent(true);
    button->onClick().Add(std::move(onClick), owner);
    return rect;
}

ui::RectTransform* CloseButton(engine::Engine& engine, ui::RectTransform& panel,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* close = PressButton(engine, panel.transform(), "Close", "UI/ButtonClose",
                                           std::move(onClick), owner);
    close->Place({1.0f, 1.0f}, {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    return close;
}

// `y` goes to Place unchanged, so a middle 200 under the panel's edge is y = -200; a positive one
// stands above the edge.
ui::RectTransform* Below(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                         engine::Vector2 size, float y) {
    ui::RectTransform* rect = Widget(engine, panel.transform(), name);
    rect->Place({0.5f, 1.0f}, size, {0.0f, y});
    return rect;
}

ui::RectTransform* PictureBelow(engine::Engine& engine, ui::RectTransform& panel,
                                const std::string& name, engine::Vector2 size, float y,
                                const std::string& sprite) {
    ui::RectTransform* rect = Below(engine, panel, name, size, y);
    FillingPicture(engine, rect->transform(), sprite);
    return rect;
}

ui::RectTransform* LineBelow(engine::Engine& engine, ui::RectTransform& panel,
                             const std::string& name, engine::Vector2 size, float y,
                             const std::string& text, int font) {
    ui::RectTransform* line = Below(engine, panel, name, size, y);
    // The words come in untranslated. A caller that changes them later finds the text on the child
    // "Text" and has to translate the new words itself.
    Label(engine, line->transform(), "Text", Localized(text), font, kInk);
    return line;
}

ui::RectTransform* ButtonBelow(engine::Engine& engine, ui::RectTransform& panel,
                               const std::string& name, engine::Vector2 size, float y,
                               const std::string& sprite, std::function<void()> onClick,
                               const void* owner) {
    ui::RectTransform* button =
        PressButton(engine, panel.transform(), name, sprite, std::move(onClick), owner);
    button->Place({0.5f, 1.0f}, size, {0.0f, y});
    return button;
}

}  // namespace LivesLook
