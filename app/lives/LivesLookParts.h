#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// What the lives windows and panels are drawn with (LivesWindowsLook.cpp,
// LivesPanelsLook.cpp), and the login windows and the level's end windows after them: the
// parchment window with its title ribbon and close button, pictures, texts and buttons, all in
// the canvas's reference pixels.
namespace LivesLook {

inline constexpr engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};  // on parchment
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.84f, 1.0f};

// The text in the player's language.
std::string Localized(const std::string& text);

// An interface rectangle under `parent`.
engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name);
// A text filling `parent`, that lets the pointer through.
engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour,
                        engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A picture keeping its shape, that lets the pointer through.
engine::ui::Image* Picture(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, const std::string& sprite);
// A part of `parent` between the fractions `min` and `max` of its rectangle.
engine::ui::RectTransform* Area(engine::Engine& engine, engine::Transform& parent,
                                const std::string& name, engine::Vector2 min, engine::Vector2 max);
// A picture keeping its shape over the whole of `parent`.
engine::ui::Image* FillingPicture(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& sprite);

// A window's object covering `parent` (the pointer goes through it to the overlay's dimming
// everywhere but on the panel) with its panel `size` large in the middle, the title ribbon
// over the panel, and the standard clips; returns the panel.
engine::ui::RectTransform* WindowPanel(engine::Engine& engine, engine::GameObject& window,
                                       engine::Vector2 size, const std::string& title);
// A button with its picture that calls `onClick` (kept while `owner` is alive). It plays no
// click of its own: the handlers click for the presses they take, and an ignored press is
// silent.
engine::ui::RectTransform* PressButton(engine::Engine& engine, engine::Transform& parent,
                                       const std::string& name, const std::string& sprite,
                                       std::function<void()> onClick, const void* owner);
// The round close button standing over the panel's upper right corner.
engine::ui::RectTransform* CloseButton(engine::Engine& engine, engine::ui::RectTransform& panel,
                                       std::function<void()> onClick, const void* owner);

// Places on a window's panel, measured from its top edge and centred across it: a widget
// `size` large whose middle is `y` below the edge, a picture there, a line of the window's
// words there (in the player's language, `font` large), and a button there (see PressButton).
engine::ui::RectTransform* Below(engine::Engine& engine, engine::ui::RectTransform& panel,
                                 const std::string& name, engine::Vector2 size, float y);
engine::ui::RectTransform* PictureBelow(engine::Engine& engine, engine::ui::RectTransform& panel,
                                        const std::string& name, engine::Vector2 size, float y,
                                        const std::string& sprite);
engine::ui::RectTransform* LineBelow(engine::Engine& engine, engine::ui::RectTransform& panel,
                                     const std::string& name, engine::Vector2 size, float y,
                                     const std::string& text, int font);
engine::ui::RectTransform* ButtonBelow(engine::Engine& engine, engine::ui::RectTransform& panel,
                                       const std::string& name, engine::Vector2 size, float y,
                                       const std::string& sprite, std::function<void()> onClick,
                                       const void* owner);

// The window W built as every parchment window is: its object `name` under `parent`, the panel
// `size` large under the ribbon's `title` (see WindowPanel), and the close button calling
// `close`; then `fill(window, panel)` puts in what the window says and its buttons. The window
// starts switched off, for it shows itself as it opens.
template <class W, class Fill>
W* BuildWindow(engine::Engine& engine, engine::Transform& parent, const std::string& name,
               engine::Vector2 size, const std::string& title, void (W::*close)(), Fill fill) {
    engine::Engine::BuildScope scope(engine);
    auto* window = Widget(engine, parent, name)->gameObject().template AddComponent<W>();
    engine::ui::RectTransform* panel = WindowPanel(engine, window->gameObject(), size, title);
    CloseButton(
        engine, *panel, [window, close] { (window->*close)(); }, window);
    fill(window, *panel);
    window->gameObject().SetActive(false);
    return window;
}

}  // namespace LivesLook
