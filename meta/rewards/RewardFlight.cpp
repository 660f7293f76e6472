/*
 * Fills a reward item's picture and texts, times its wait, computes its two arcs, and converts
 * between its anchored position and the world. The timing and arc functions hold no state: the
 * caller keeps the progress, and the same inputs give the same point. WorldPosition and
 * PlaceAtWorld are each other's reverse, both going through the parent's rect, its screen
 * transform and the camera, so they agree while those stay put.
 */
#include "meta/rewards/RewardFlight.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace RewardFlight {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

ui::RectTransform* ParentOf(const ui::RectTransform& item) {
    const engine::Transform* parent = item.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<ui::RectTransform>() : nullptr;
}

// The point of `parent`'s own space that a child anchored at one point of it is placed from.
Vector2 AnchorPoint(const ui::RectTransform& parent, const ui::RectTransform& child) {
    // Only anchorMin is read, so this holds for a child whose two anchors are the same point. A
    // parent with x -540 and width 1080 and an anchor of 0.5 give -540 + 540 = 0.
    const engine::Rect r = parent.rect();
    return {r.x + child.anchorMin().x * r.width, r.y + child.anchorMin().y * r.height};
}

}  // namespace

void ShowReward(ui::Image* picture, const std::vector<std::string>& sprites, int32_t type,
                ui::Text* text, ui::Text* shadow, const std::string& count) {
    // Type 0 becomes -1 and wraps to a huge index, so the one upper bound below catches it too.
    const size_t index = static_cast<size_t>(type - 1);
    if (picture != nullptr) {
        picture->SetSprite(index < sprites.size() ? sprites[index] : std::string());
    }
    for (ui::Text* label : {text, shadow}) {
        if (label != nullptr) {
            label->SetText(count);
        }
    }
}

// Start `progress` at 0 for each wait; once it is 1, further calls leave it alone and stay true.
bool WaitedOut(float& progress, int delayMs) {
    if (progress < 1.0f) {
        progress = Library::UpdatePer(progress, 1.0f, Library::TimeToPerStep(delayMs, 60.0f));
    }
    return progress >= 1.0f;
}

// The sine is 0 at both ends, so the arc meets `start` and `end` exactly. From y 0 to y -2,
// halfway stands at -1 + 2 = 1.
Vector3 FlyOutPoint(Vector3 start, Vector3 end, float p) {
    return {Lerp(start.x, end.x, p), Lerp(start.y, end.y, p) + kFlyOutRise * std::sin(kPi * p),
            Lerp(start.z, end.z, p)};
}

Vector3 FlyInPoint(Vector3 start, Vector3 target, float p) {
    return {Lerp(start.x, target.x, p), Lerp(start.y, target.y, p) - kFlyInDip * std::sin(kPi * p),
            start.z};
}

// It runs 1 at p 0, 1 - 0.4 + 0.6 = 1.2 at p 0.5, and 0.2 at p 1.
float FlyInScale(float p) {
    return 1.0f - 0.8f * p + 0.6f * std::sin(kPi * p);
}

Vector3 WorldPosition(const ui::RectTransform& item, float z) {
    const ui::RectTransform* parent = ParentOf(item);
    if (parent == nullptr) {
        return {};
    }
    const Vector2 anchor = AnchorPoint(*parent, item);
    const Vector2 at = item.anchoredPosition();
    const Vector2 screen = parent->toScreen().Apply({anchor.x + at.x, anchor.y + at.y});
    const Vector3 world = item.engine().camera().ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {world.x, world.y, z};
}

bool PlaceAtWorld(ui::RectTransform& item, Vector3 world) {
    const ui::RectTransform* parent = ParentOf(item);
    if (parent == nullptr) {
        return false;
    }
    const Vector3 screen = item.engine().camera().WorldToScreenPoint(world);
    const Vector2 local = parent->toScreen().Unapply({screen.x, screen.y});
    const Vector2 anchor = AnchorPoint(*parent, item);
    item.SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
    return true;
}

}  // namespace RewardFlight
