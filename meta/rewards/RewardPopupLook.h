#pragma once

#include <string>

namespace engine {
class Animation;
class Engine;
class GameObject;
class Transform;
namespace ui {
class RectTransform;
}  // namespace ui
}  // namespace engine

// The pieces the reward popups are built from alike: the blocker that dims the screen behind
// them, the rays that turn behind the chest or present, and the green claim button under the
// row. Sizes and heights are in the popup's units, `unit` reference pixels each.
namespace RewardPopupLook {

// A blocker named `name` over the whole of `parent`, dimming it, switched off.
engine::ui::RectTransform* DimmingBlocker(engine::Engine& engine, engine::Transform& parent,
                                          const std::string& name);

// The rays (`sprite`, unseen until their clip shows them) centred `y` units above the popup's
// middle, with their show and hide clips; returns their animation.
engine::Animation* Rays(engine::Engine& engine, engine::Transform& popup, const std::string& sprite,
                        float y, float unit);

// The claim button under the row, switched off until the rewards have landed.
engine::GameObject* ClaimButton(engine::Engine& engine, engine::Transform& popup, float unit);

}  // namespace RewardPopupLook
