#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The small builders the map's windows are put together from (the shop, the information
// window): rectangles, pictures, texts and buttons on the interface, in the canvas's reference
// pixels. Each returns what it made, already under `parent`.
namespace MetaWidgets {

// The colours of the windows' writing.
inline constexpr engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};      // on parchment
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.84f, 1.0f};   // on the buttons
inline constexpr engine::Color kRibbon{0.86f, 0.2f, 0.22f, 1.0f};  // the discounts

// The corners of the parchment panel, kept as they are when it is stretched.
inline constexpr float kPanelBorder = 48.0f;

// A rectangle under `parent`, as it comes (100 x 100 at the parent's middle).
engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name);
// A rectangle between two anchors of its parent, without offsets.
engine::ui::RectTransform* Area(engine::Engine& engine, engine::Transform& parent,
                                const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax);
// A picture on `rect`'s own object.
engine::ui::Image* PictureOn(engine::ui::RectTransform& rect, const std::string& sprite);
// The parchment panel on `rect`, nine-sliced.
engine::ui::Image* PanelOn(engine::ui::RectTransform& rect, const std::string& sprite = "UI/Panel",
                           float border = kPanelBorder);
// A picture that keeps its proportions and lets the pointer through.
engine::ui::Image* Icon(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& sprite);
// A text over the whole of its parent, letting the pointer through; `sprites` are what its
// <sprite=N> tags draw.
engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour,
                        std::vector<std::string> sprites = {});
// A button on `rect`'s own object that swells a little while pressed.
engine::ui::Button* ButtonOn(engine::ui::RectTransform& rect);

}  // namespace MetaWidgets
