#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLabel.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// What the lives windows and panels are drawn with (LivesWindowsLook.cpp,
// LivesPanelsLook.cpp): the parchment window with its title ribbon, pictures, texts and
// buttons, all in the canvas's reference pixels.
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

}  // namespace LivesLook
