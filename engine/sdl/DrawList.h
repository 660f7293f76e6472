#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sdl/TrailPaths.h"

namespace engine {
class Camera;
class Engine;
class GameObject;
class SpriteRenderer;
class TextLabel;
class TrailRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::sdl {

// One thing to draw this frame, in world terms: the window maps it through the camera.
struct DrawItem {
    enum class Kind { Sprite, Text, Particle, Trail };

    Kind kind = Kind::Sprite;
    float depth = 0.0f;  // world z: larger is further back
    int sortingOrder = 0;
    Vector3 position;  // centre of a sprite or particle, anchor of a text
    // World size: a sprite's size times its object's scale, a particle's size, a text's
    // scale. Kept positive; a negative scale shows as a flip.
    Vector2 size{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    const SpriteRenderer* sprite = nullptr;  // Kind::Sprite
    const TextLabel* label = nullptr;        // Kind::Text
    const TrailRenderer* trail = nullptr;    // Kind::Trail, with the path it has taken
    const TrailPaths::Path* path = nullptr;
    // Kind::Particle: a number of its own, the same all its life (from its velocity).
    uint32_t seed = 0;
};

// One widget's picture or text this frame, in screen pixels from the upper-left corner as the
// window counts them.
struct InterfaceItem {
    const ui::Image* image = nullptr;  // one of the two
    const ui::Text* text = nullptr;
    Vector2 centre;  // of the widget's rectangle
    Vector2 size;    // of the rectangle before it is turned
    // Screen pixels per reference pixel along the rectangle's width and height (image borders
    // and font sizes are in reference pixels).
    Vector2 scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, counter-clockwise
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();  // colour, state tint and canvas groups' alpha
    // Drawn only within the clip (whole pixels), as the masks above it say.
    bool clipped = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// What the camera sees this frame, back to front: every visible sprite with a picture, every
// visible text, every live particle of an active particle system and the path of every trail
// (which the list follows from frame to frame). Larger depth is drawn
// first; at equal depth the lower sorting order is drawn first; what ties on both keeps the
// order of the object tree (roots in creation order, children in sibling order).
//
// The camera sees from its own plane forward, kFarPlane units deep: objects parked behind it
// (layouts not in use sit at z -1000) are not drawn.
//
// The interface comes after the world, in front of all of it: every laid-out canvas in its
// drawing order, each widget's graphic in tree order (lay the canvases out first).
class DrawList {
public:
    static constexpr float kFarPlane = 1000.0f;

    void Collect(const Engine& engine, const Camera& camera);
    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<InterfaceItem>& interfaceItems() const { return interface_; }

private:
    void CollectObject(const GameObject& object, const Camera& camera);
    void Add(const DrawItem& item, const Camera& camera);
    void CollectInterface(const Engine& engine, const Camera& camera);

    std::vector<DrawItem> items_;
    std::vector<InterfaceItem> interface_;
    TrailPaths trails_;
    double now_ = 0.0;
    uint64_t frame_ = 0;
};

}  // namespace engine::sdl
