#pragma once

#include <functional>
#include <string>

#include "app/lives/LivesLookParts.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// Builds the small dialogs the game's own stand-ins for the platform put in front of everything
// (the test store's purchase, the social network's sign-in): a dimmed backdrop that keeps every
// press from the game behind, and a parchment panel with its title, its lines of brown words and
// the two buttons at its foot. Sizes are the canvas's reference pixels; heights on the panel are
// fractions of it from its bottom edge.
class DialogBuilder {
public:
    enum class Side { Left, Right };

    static constexpr engine::Color kInk = LivesLook::kInk;

    // The dialog's object `name`, kept across scenes (what it asks may be answered after the
    // scene moved on), with its canvas at `sortingOrder`. Open a build scope around it.
    DialogBuilder(engine::Engine& engine, const std::string& name, int sortingOrder);

    // Where the dialog's behaviour goes; add it before the panel, so it runs before the
    // buttons it owns.
    engine::GameObject& root() const { return *root_; }

    // The dimmed backdrop and the panel in its middle.
    engine::ui::RectTransform& AddPanel();
    // A row across the panel between two heights.
    engine::ui::RectTransform& AddRow(const std::string& name, float bottom, float top);
    // A line of words in a row of its own ("<name>Row").
    engine::ui::Text* AddLine(const std::string& name, float bottom, float top,
                              const std::string& text, int size);
    // The title in bold, from `bottom` up to near the panel's top edge.
    engine::ui::Text* AddTitle(const std::string& text, float bottom, int size);
    // A button on the picture `sprite` with its words in bold, on its side of the panel's foot,
    // calling `onClick` (kept while `owner` is alive).
    engine::ui::Button* AddButton(const std::string& name, Side side, const std::string& sprite,
                                  const std::string& text, std::function<void()> onClick,
                                  const void* owner);

    // An interface rectangle under `parent`, and a text filling one that lets the pointer
    // through, for what a dialog adds of its own.
    engine::ui::RectTransform* Widget(engine::Transform& parent, const std::string& name) const;
    engine::ui::Text* Label(engine::Transform& parent, const std::string& name,
                            const std::string& text, int size, engine::Color colour) const;

private:
    engine::Engine& engine_;
    engine::GameObject* root_ = nullptr;
    engine::ui::RectTransform* panel_ = nullptr;
};
