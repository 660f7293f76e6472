#include "meta/rewards/RewardPopupLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace RewardPopupLayout {

namespace {

engine::ui::Canvas* CanvasAbove(const engine::Transform& transform) {
    for (const engine::Transform* t = transform.parent(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<engine::ui::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

void ScaleToScreen(engine::Transform& popup, engine::Vector2& lastScreenSize, float heightPixels) {
    engine::Screen& shown = popup.gameObject().engine().screen();
    const engine::Vector2 screen{static_cast<float>(shown.width()),
                                 static_cast<float>(shown.height())};
    const engine::ui::Canvas* canvas = CanvasAbove(popup);
    if (screen == lastScreenSize || canvas == nullptr || canvas->size().y <= 0.0f) {
        return;
    }
    lastScreenSize = screen;
    // Ten units over the canvas's height, as the camera shows ten world units; in portrait the
    // width over the height of that, so that the row fits across the screen.
    const float portrait = screen.x < screen.y ? screen.x / screen.y : 1.0f;
    const float scale = canvas->size().y / heightPixels * portrait;
    popup.SetLocalScale({scale, scale, 1.0f});
}

engine::Vector3 RowPlace(float space, size_t index, size_t count, float y, float z) {
    const float i = static_cast<float>(index);
    const float n = static_cast<float>(count);
    return {space * i - space * 0.5f * (n - 1.0f), y, z};
}

}  // namespace RewardPopupLayout
