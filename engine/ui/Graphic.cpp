/*
 * Multiplies the graphic's own colour by its state tint channel by channel; the canvas groups'
 * alpha scales only alpha, and counts as 1 without a RectTransform.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::drawnColor() const {
    const RectTransform* rect = rectTransform();
    const float groups = rect != nullptr ? rect->groupAlpha() : 1.0f;
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * groups};
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine::ui
