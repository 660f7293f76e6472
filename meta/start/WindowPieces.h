#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The small builders the start windows and the mana windows are put together from: widgets
// placed by anchors in reference pixels, pictures, texts, the parchment panel with its title
// ribbon, and buttons that call back.
namespace WindowPieces {

// The colours of the windows' writing.
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};     // on parchment
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};  // on the buttons
inline constexpr engine::Color kManaBlue{0.12f, 0.32f, 0.72f, 1.0f};

// An interface rectangle under `parent`, anchored at `anchor`, `size` large, its pivot
// `position` from there.
engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name, engine::Vector2 anchor = {0.5f, 0.5f},
                                  engine::Vector2 size = {100.0f, 100.0f},
                                  engine::Vector2 position = {});
// The same covering its parent.
engine::ui::RectTransform* Stretched(engine::Engine& engine, engine::Transform& parent,
                                     const std::string& name);
// A picture that keeps its proportions and lets the pointer through.
engine::ui::Image* Picture(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, const std::string& sprite, engine::Vector2 size,
                           engine::Vector2 position = {}, engine::Vector2 anchor = {0.5f, 0.5f});
// A text on a child that covers `parent`, centred in it.
engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour);
// The parchment panel picture over `rect`.
void PanelPicture(engine::ui::RectTransform& rect);
// The ribbon over the panel's top edge, with its title in white; returns the title.
engine::ui::Text* TitleRibbon(engine::Engine& engine, engine::Transform& panel,
                              const std::string& text);
// A button of the picture `sprite`, swelling a little while pressed; silent, since each
// window plays the click itself when it acts on it.
engine::ui::Button* ButtonOf(engine::Engine& engine, engine::Transform& parent,
                             const std::string& name, const std::string& sprite,
                             engine::Vector2 size, engine::Vector2 position,
                             std::function<void()> onClick, const void* owner,
                             engine::Vector2 anchor = {0.5f, 0.5f});
// The round close button standing on the panel's upper right corner.
engine::ui::Button* CloseButton(engine::Engine& engine, engine::Transform& panel,
                                std::function<void()> onClick, const void* owner);

}  // namespace WindowPieces
