#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class LossAversionWindow;

// The pieces the out-of-moves, more-moves, game-over and give-up windows are drawn with, on
// top of the lives windows' parchment panel, ribbon, pictures and buttons (LivesLookParts):
// places on the panel measured from its top edge, the wide buttons with their words, a price
// in coins, the heart with the life at stake, and the mission page of the windows that warn
// what a running mission would lose. Sizes are the canvas's reference pixels.
namespace EndWindowPieces {

inline constexpr float kPanelWidth = 900.0f;
// The area a page covers, and how far its middle is below the panel's top edge.
inline constexpr engine::Vector2 kPageSize{820.0f, 330.0f};
inline constexpr float kPageY = -225.0f;
inline constexpr engine::Vector2 kWideButtonSize{560.0f, 150.0f};
inline constexpr engine::Vector2 kButtonSize{400.0f, 130.0f};

// A widget `size` large whose middle is `y` below the top edge of `panel`, centred across it.
engine::ui::RectTransform* Below(engine::Engine& engine, engine::ui::RectTransform& panel,
                                 const std::string& name, engine::Vector2 size, float y);
// A widget at `at` from the middle of `parent`.
engine::ui::RectTransform* At(engine::Engine& engine, engine::Transform& parent,
                              const std::string& name, engine::Vector2 size, engine::Vector2 at);
// A page of the window: the area under the ribbon that its pages take in turn.
engine::ui::RectTransform* Page(engine::Engine& engine, engine::ui::RectTransform& panel,
                                const std::string& name);
// A line of the window's words across `parent` at `at` from its middle.
engine::ui::Text* Line(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                       const std::string& text, engine::Vector2 at, int size = 44);
// A button of the picture `sprite` with its words, its middle `y` below the panel's top edge.
// Silent: the window clicks for the presses it takes.
engine::ui::RectTransform* WordsButton(engine::Engine& engine, engine::ui::RectTransform& panel,
                                       const std::string& name, const std::string& sprite,
                                       const std::string& words, engine::Vector2 size, float y,
                                       std::function<void()> onClick, const void* owner);
// A coin and the price beside it, filling `parent`; returns the price's text (empty: the
// window writes it).
engine::ui::Text* CoinPrice(engine::Engine& engine, engine::Transform& parent);
// The big heart, `caption` written over it, at `at` from the middle of `parent`.
void Heart(engine::Engine& engine, engine::Transform& parent, const std::string& caption,
           engine::Vector2 at);
// The window's background and its ribbon's title, which darken with its mission page.
void DarkenedParts(LossAversionWindow& window, engine::ui::RectTransform& panel);
// The mission page, switched off, on the panel: the running mission's icon (one per mission
// kind, the window shows one) with the value at stake under it, and its warning beside it.
engine::GameObject& MissionPage(engine::Engine& engine, LossAversionWindow& window,
                                engine::ui::RectTransform& panel);

}  // namespace EndWindowPieces
