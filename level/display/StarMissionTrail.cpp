/*
 * Moves a star from one widget to another, then keeps it circling the second while it fades.
 * Prepare has to come first: it stores both ends and measures the target, whose height sets the
 * dip, the circle and the star's size. Each Update flies or circles according to step, and both
 * ways hand a world point and a size to Place, which turns them into a world transform or a widget
 * layout.
 */
#include "level/display/StarMissionTrail.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = std::numbers::pi_v<float>;

// Null when there is no parent or the parent is not a widget; Place then leaves the layout as it
// is.
ui::RectTransform* ParentRect(const engine::Transform& transform) {
    const engine::Transform* parent = transform.parent();
    return parent != nullptr ? parent->gameObject().GetComponent<ui::RectTransform>() : nullptr;
}

// A world point in the parent's own space, through the camera and the parent's layout.
Vector2 InParent(const engine::Camera& camera, const ui::RectTransform& parent, Vector3 world) {
    const Vector3 screen = camera.WorldToScreenPoint(world);
    return parent.toScreen().Unapply({screen.x, screen.y});
}

}  // namespace

void StarMissionTrail::Prepare(ui::RectTransform* source, ui::RectTransform* target) {
    sourceObject = source;
    targetObject = target;
    if (target != nullptr) {
        const auto corners = target->GetWorldCorners();
        unit = corners[1].y - corners[0].y;  // upper left above lower left
    }
    // On the star it leaves from, so that it shows nowhere else in its first frame.
    if (source != nullptr) {
        Place(source->worldCenter(), unit * 1.5f);
    }
}

Vector3 StarMissionTrail::WorldPosition() const {
    return gameObject().GetComponent<ui::RectTransform>() != nullptr ? world_
                                                                     : transform().position();
}

void StarMissionTrail::Update() {
    const ui::RectTransform* source = sourceObject.get();
    const ui::RectTransform* target = targetObject.get();
    if (source == nullptr || target == nullptr) {
        return;
    }
    if (step == 0) {
        Fly();
        return;
    }
    // Round the target's centre at half its height, from the bottom where the flight ended.
    const Vector3 to = target->worldCenter();
    // At angle 0 the quarter turn taken off below gives cos 0 and sin -1, half a unit under the
    // centre. 13 radians a second is about two rounds.
    per[1] += 13.0f * engine().time().deltaTime();
    Place({to.x + 0.5f * unit * std::cos(per[1] - kPi / 2.0f),
           to.y + 0.5f * unit * std::sin(per[1] - kPi / 2.0f), 0.0f},
          unit * 0.75f);
    per[2] = Library::UpdatePer(per[2], 0.0f, 0.02f);
    const engine::Color faded{1.0f, 1.0f, 1.0f, per[2]};
    if (engine::SpriteRenderer* shown = sprite.get()) {
        shown->SetColor(faded);
    }
    if (ui::Image* shown = picture.get()) {
        shown->SetColor(faded);
    }
}

// Uses both ends unchecked, because Update returns before this call if either is gone.
void StarMissionTrail::Fly() {
    per[0] = Library::UpdatePer(per[0], 1.0f, 0.03f);
    if (per[0] >= 1.0f) {
        step = 1;
    }
    const Vector3 from = sourceObject->worldCenter();
    const Vector3 to = targetObject->worldCenter();
    const Vector3 end{to.x, to.y - unit * 0.5f, 0.0f};
    Vector3 at = from + (end - from) * per[0];
    // It dips below the straight way.
    at.y -= 2.0f * unit * std::sin(kPi * per[0]);
    at.z = 0.0f;
    // Shrinks from 1.5 units, the size Prepare gave it, to 0.75, the size it circles at, so
    // neither change of phase shows a jump.
    Place(at, unit * (1.0f - 0.5f * per[0]) * 1.5f);
}

void StarMissionTrail::Place(Vector3 at, float size) {
    // Stored before the layout test below, so WorldPosition follows the flight even while the
    // widget cannot be placed.
    world_ = at;
    ui::RectTransform* rect = gameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        transform().SetPosition(at);
        transform().SetLocalScale({size, size, 1.0f});
        return;
    }
    const ui::RectTransform* parent = ParentRect(transform());
    if (parent == nullptr || !parent->laidOut()) {
        return;
    }
    // Anchored at one point of the parent: the anchored position is the distance from it.
    const engine::Camera& camera = engine().camera();
    const Vector2 local = InParent(camera, *parent, at);
    // A second point one world unit to the right shows how long that unit is in the parent's
    // space.
    const Vector2 right = InParent(camera, *parent, {at.x + 1.0f, at.y, at.z});
    const float worldUnit = std::hypot(right.x - local.x, right.y - local.y);
    const engine::Rect r = parent->rect();
    // Reads anchorMin alone, so the widget's two anchors must coincide. A parent with x -400 and
    // width 800 and an anchorMin.x of 0.5 put the anchor at 0.
    const Vector2 anchor{r.x + rect->anchorMin().x * r.width, r.y + rect->anchorMin().y * r.height};
    rect->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
    rect->SetSizeDelta({worldUnit, worldUnit});
    transform().SetLocalScale({size, size, 1.0f});
}
