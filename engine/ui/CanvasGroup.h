#pragma once

#include <algorithm>

#include "engine/core/Component.h"

namespace engine::ui {

// Settings for a whole branch of widgets at once: its alpha multiplies into every graphic
// below (a window fades in and out this way), `interactable` off makes every button and
// toggle below inert, `blocksRaycasts` off lets the pointer through every widget below.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine::ui
