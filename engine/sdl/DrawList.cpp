/*
 * Flattens the object tree and the canvases into two lists for the window to draw. Collect walks
 * down from each root; CollectObject turns components into items and hands them to Add, which
 * drops what the camera's depth range leaves out. The world items are then sorted back to front,
 * and the interface goes into a list of its own in canvas order. Items point at live components
 * and trail paths, so they must not be used after those objects are gone or after the next
 * Collect.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

// A particle flies at the speed and angle it was given all its life, drawn at random for each.
uint32_t ParticleSeed(const Particle& particle) {
    // Only the velocity goes in: anything that changes in flight, such as the position, would give
    // a new seed each frame. Particles with equal velocities share a seed.
    uint32_t x = std::bit_cast<uint32_t>(particle.velocity.x) * 0x9e3779b1u ^
                 std::bit_cast<uint32_t>(particle.velocity.y);
    // These steps spread each input bit over the whole number, so that nearly equal velocities
    // give unlike seeds.
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    return x ^ (x >> 16);
}

}  // namespace

void DrawList::Collect(const Engine& engine, const Camera& camera) {
    items_.clear();
    now_ = engine.time().time();
    ++frame_;
    for (const GameObject* root : engine.RootObjects()) {
        CollectObject(*root, camera);
    }
    // Runs after the walk, once each trail met has passed this frame's number to Follow. The items
    // already hold pointers to paths, so pruning must leave those followed in this frame where
    // they are.
    trails_.Prune(frame_);
    // The sort has to be stable: ties on depth and order keep the tree order, where an unstable
    // sort could swap them from one frame to the next.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.sortingOrder < b.sortingOrder;
    });
    CollectInterface(engine, camera);
}

void DrawList::CollectInterface(const Engine& engine, const Camera& camera) {
    interface_.clear();
    const auto height = static_cast<float>(camera.screen().height());
    for (const ui::Canvas* canvas : engine.ui().canvases()) {
        for (const ui::Canvas::Element& element : canvas->elements()) {
            const ui::Graphic* graphic = element.graphic;
            const ui::RectTransform& rect = *element.rect;
            if (graphic == nullptr || !graphic->enabled() || !rect.laidOut()) {
                continue;
            }
            InterfaceItem item;
            item.image = dynamic_cast<const ui::Image*>(graphic);
            item.text = item.image ? nullptr : dynamic_cast<const ui::Text*>(graphic);
            if (item.image == nullptr && (item.text == nullptr || item.text->text().empty())) {
                continue;
            }
            const Color tint = graphic->stateTint();
            const Color own = graphic->color();
            item.color = {own.r * tint.r, own.g * tint.g, own.b * tint.b,
                          own.a * tint.a * rect.groupAlpha()};
            // Tested after tint and group alpha are multiplied in, so a widget in a fully faded
            // group is skipped as well.
            if (item.color.a <= 0.0f) {
                continue;
            }
            const Rect local = rect.rect();
            const ui::Affine2D& toScreen = rect.toScreen();
            const Vector2 centre =
                toScreen.Apply({local.x + 0.5f * local.width, local.y + 0.5f * local.height});
            // Canvas positions count from the bottom and the window from the top: on a screen 600
            // high, y 450 becomes 150.
            item.centre = {centre.x, height - centre.y};
            item.scale = {toScreen.ScaleX(), toScreen.ScaleY()};
            item.size = {local.width * item.scale.x, local.height * item.scale.y};
            // A mirrored map (a negative scale) is a flip across the widget's width, then the
            // turn.
            item.flipX = toScreen.Determinant() < 0.0f;
            // The flip has turned the sign of a and b, so both are negated back before the angle
            // is taken: a = -1 with b = 0 is a flip with no turn, not a turn of 180 degrees.
            item.rotation =
                item.flipX ? std::atan2(-toScreen.b, -toScreen.a) * 180.0f / 3.14159265358979323846f
                           : toScreen.RotationDegrees();
            if (rect.clipped()) {
                const Rect clip = rect.clip();
                item.clipped = true;
                // Edges are rounded, and the size is their difference, so clips that share an edge
                // meet exactly. From x 10.4 with width 5.2 the edges are 10 and 16, giving 6;
                // rounding the width alone would give 5.
                item.clipX = static_cast<int>(std::lround(clip.x));
                item.clipY = static_cast<int>(std::lround(height - (clip.y + clip.height)));
                item.clipW = static_cast<int>(std::lround(clip.x + clip.width)) - item.clipX;
                item.clipH = static_cast<int>(std::lround(height - clip.y)) - item.clipY;
                if (item.clipW <= 0 || item.clipH <= 0) {
                    continue;  // masked away
                }
            }
            // A NaN size fails the comparison with 0, so it is left out here along with empty
            // rectangles.
            if (std::isfinite(item.centre.x) && std::isfinite(item.centre.y) &&
                item.size.x > 0.0f && item.size.y > 0.0f) {
                interface_.push_back(item);
            }
        }
    }
}

void DrawList::Add(const DrawItem& item, const Camera& camera) {
    const float distance = item.depth - camera.position().z;
    // With the camera at z -10, an object at z 0 is 10 away and kept, while one at z -1000 is at
    // -990 and dropped. A NaN depth fails both comparisons, which keeps it from upsetting the
    // sort.
    if (distance >= 0.0f && distance <= kFarPlane && std::isfinite(item.position.x) &&
        std::isfinite(item.position.y)) {
        items_.push_back(item);
    }
}

void DrawList::CollectObject(const GameObject& object, const Camera& camera) {
    // Returning here leaves out the children too, so an inactive object hides its whole subtree.
    if (!object.activeInHierarchy() || object.destroyRequested()) {
        return;
    }
    const Transform& transform = object.transform();
    const Vector3 position = transform.position();
    const Vector3 scale = transform.lossyScale();
    const float rotation = transform.rotation();

    for (const SpriteRenderer* sprite : object.GetComponents<SpriteRenderer>()) {
        if (!sprite->enabled() || sprite->sprite().empty()) {
            continue;
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.depth = position.z;
        item.sortingOrder = sprite->sortingOrder();
        item.position = position;
        const Vector2 size{sprite->size().x * scale.x, sprite->size().y * scale.y};
        item.size = {std::fabs(size.x), std::fabs(size.y)};
        item.rotation = rotation;
        item.color = sprite->color();
        // The comparison works as an exclusive or: a flipped sprite on a negatively scaled object
        // ends up unflipped.
        item.flipX = sprite->flipX() != (size.x < 0.0f);
        item.flipY = sprite->flipY() != (size.y < 0.0f);
        item.sprite = sprite;
        Add(item, camera);
    }
    for (const TextLabel* label : object.GetComponents<TextLabel>()) {
        if (!label->enabled() || label->text().empty()) {
            continue;
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.depth = position.z;
        item.sortingOrder = label->sortingOrder();
        item.position = position;
        item.size = {std::fabs(scale.x), std::fabs(scale.y)};
        item.rotation = rotation;
        item.color = label->color();
        item.flipX = scale.x < 0.0f;
        item.flipY = scale.y < 0.0f;
        item.label = label;
        Add(item, camera);
    }
    for (const ParticleSystem* system : object.GetComponents<ParticleSystem>()) {
        if (!system->enabled()) {
            continue;
        }
        for (const Particle& particle : system->particles()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Particle;
            item.depth = particle.position.z;
            // A particle brings its own position and depth; the object's scale and rotation are
            // not applied to it.
            item.position = particle.position;
            item.size = {std::fabs(particle.size), std::fabs(particle.size)};
            item.color = particle.color;
            item.seed = ParticleSeed(particle);
            Add(item, camera);
        }
    }
    for (const TrailRenderer* trail : object.GetComponents<TrailRenderer>()) {
        DrawItem item;
        item.kind = DrawItem::Kind::Trail;
        item.depth = position.z;
        item.position = position;
        item.color = trail->color();
        item.trail = trail;
        // Called before the depth test, so a trail is followed even while Add would drop it. The
        // address is kept while further trails are followed, so TrailPaths must not move its paths
        // when it gains one.
        item.path = &trails_.Follow(*trail, position, now_, frame_);
        if (item.path->points.size() >= 2) {
            Add(item, camera);
        }
    }
    // Children come after their parent's own components, so on a tie they are drawn over it.
    for (const Transform* child : transform.children()) {
        CollectObject(child->gameObject(), camera);
    }
}

}  // namespace engine::sdl
