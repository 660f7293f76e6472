/*
 * Builds interface objects in layers: Widget makes an object with a rectangle, Area and Label also
 * set its anchors, and the functions ending in On add a component to a rectangle that exists
 * already. Icon and Label go through Widget too, so a change there reaches them as well as Area.
 */
#include "meta/windows/MetaWidgets.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MetaWidgets {

namespace ui = engine::ui;

ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                          const std::string& name) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

ui::RectTransform* Area(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->SetAnchors(anchorMin, anchorMax);
    // A zero size delta leaves the size wholly to the anchors: 0.25 to 0.75 across a parent 400
    // wide gives 200.
    rect->SetSizeDelta({});
    return rect;
}

ui::Image* PictureOn(ui::RectTransform& rect, const std::string& sprite) {
    auto* picture = rect.gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    return picture;
}

ui::Image* PanelOn(ui::RectTransform& rect, const std::string& sprite, float border) {
    ui::Image* picture = PictureOn(rect, sprite);
    picture->SetType(ui::Image::Type::Sliced);
    // One width serves all four sides, so the sprite's corners must be as high as they are wide.
    picture->SetBorder({border, border, border, border});
    return picture;
}

ui::Image* Icon(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                const std::string& sprite) {
    ui::Image* picture = PictureOn(*Widget(engine, parent, name), sprite);
    picture->SetPreserveAspect(true);
    // An icon laid over a button would otherwise take the press meant for the button.
    picture->SetRaycastTarget(false);
    return picture;
}

ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                const std::string& text, int size, engine::Color colour,
                std::vector<std::string> sprites) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    if (!sprites.empty()) {
        label->SetSprites(std::move(sprites));
    }
    return label;
}

ui::Button* ButtonOn(ui::RectTransform& rect) {
    // Adds no picture, so what the player sees must come from the caller.
    auto* button = rect.gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    return button;
}

}  // namespace MetaWidgets
