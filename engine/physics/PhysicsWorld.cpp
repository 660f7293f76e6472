#include "engine/physics/PhysicsWorld.h"

#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

// The world seen from inside one parent: the map from world points to the parent's local
// points, and the parent's world rotation. The pieces of one break share their parent, so
// its chain of placements is worked out once for all of them instead of once a piece.
struct ParentSpace {
    const Transform* parent = nullptr;
    // local = (xx x + xy y + ox, yx x + yy y + oy)
    float xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f, ox = 0.0f, oy = 0.0f;
    float rotation = 0.0f;

    static ParentSpace Of(const Transform* parent) {
        ParentSpace space;
        space.parent = parent;
        if (parent == nullptr) {
            return space;
        }
        std::array<const Transform*, 32> chain{};
        size_t depth = 0;
        for (const Transform* t = parent; t != nullptr; t = t->parent()) {
            if (depth == chain.size()) {
                space.parent = nullptr;  // deeper than any scene of ours: the slow way
                return space;
            }
            chain[depth++] = t;
        }
        // From the root down, each level undoes its own placement: the offset, then the
        // turn, then the scale.
        while (depth > 0) {
            const Transform& t = *chain[--depth];
            const float radians = t.localRotation() * kRadiansPerDegree;
            const float c = std::cos(radians);
            const float s = std::sin(radians);
            const float ix = SafeInverse(t.localScale().x);
            const float iy = SafeInverse(t.localScale().y);
            const float ax = c * ix, ay = s * ix, bx = -s * iy, by = c * iy;
            const float px = space.ox - t.localPosition().x;
            const float py = space.oy - t.localPosition().y;
            const float xx = ax * space.xx + ay * space.yx;
            const float xy = ax * space.xy + ay * space.yy;
            const float yx = bx * space.xx + by * space.yx;
            const float yy = bx * space.xy + by * space.yy;
            space = {parent, xx, xy, yx, yy, ax * px + ay * py, bx * px + by * py, space.rotation};
        }
        space.rotation = parent->rotation();
        return space;
    }

    Vector2 ToLocal(Vector2 world) const {
        return {xx * world.x + xy * world.y + ox, yx * world.x + yy * world.y + oy};
    }
};

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // Bodies still here belong to objects that outlive the world only while the engine comes
    // down; they must not reach back into it.
    for (Body& body : bodies_) {
        body.owner->Detached();
    }
}

// The order of every operation is that of the usual engines, so that the same pushes give
// the same flight to the last bit: speed from gravity and forces, damping as 1 / (1 + h c)
// (a cheap stand-in for exp(-c h)), the per-step limits, then the place from the new speed.
void PhysicsWorld::Integrate(Body& body, Vector2 gravity, float h) {
    const float hm = h * body.inverseMass;
    const float gm = body.gravityScale * body.mass;
    Vector2 v = body.velocity;
    v.x += hm * (gm * gravity.x + body.force.x);
    v.y += hm * (gm * gravity.y + body.force.y);
    float w = body.angularVelocity + h * body.inverseInertia * body.torque;
    const float linear = 1.0f / (1.0f + h * body.linearDamping);
    v.x *= linear;
    v.y *= linear;
    w *= 1.0f / (1.0f + h * body.angularDamping);

    const Vector2 translation{h * v.x, h * v.y};
    const float distanceSquared = translation.x * translation.x + translation.y * translation.y;
    if (distanceSquared > kMaxTranslation * kMaxTranslation) {
        const float ratio = kMaxTranslation / std::sqrt(distanceSquared);
        v.x *= ratio;
        v.y *= ratio;
    }
    const float rotation = h * w;
    if (rotation * rotation > kMaxRotation * kMaxRotation) {
        w *= kMaxRotation / std::abs(rotation);
    }
    body.position.x += h * v.x;
    body.position.y += h * v.y;
    body.angle += h * w;
    body.velocity = v;
    body.angularVelocity = w;

    if (v.x * v.x + v.y * v.y > kLinearSleepTolerance * kLinearSleepTolerance ||
        w * w > kAngularSleepTolerance * kAngularSleepTolerance) {
        body.sleepTime = 0.0f;
    } else {
        body.sleepTime += h;
    }
    if (body.sleepTime >= kTimeToSleep) {
        body.awake = false;
        body.sleepTime = 0.0f;
        body.velocity = {};
        body.angularVelocity = 0.0f;
    }
}

void PhysicsWorld::Step(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        return;
    }
    for (Body& body : bodies_) {
        if (body.awake && body.enabled) {
            Integrate(body, gravity_, deltaSeconds);
        }
        // Each force acts for exactly this step, on a body that moved or not.
        body.force = {};
        body.torque = 0.0f;
    }
    // Every body's placement goes back to its object, a sleeping or hidden one's too.
    ParentSpace space;
    bool known = false;
    for (const Body& body : bodies_) {
        Transform& t = body.owner->transform();
        const Transform* parent = t.parent();
        if (!known || parent != space.parent) {
            space = ParentSpace::Of(parent);
            known = space.parent == parent;
        }
        if (!known) {
            t.SetPosition({body.position.x, body.position.y, t.position().z});
            t.SetRotation(body.angle * kDegreesPerRadian);
            continue;
        }
        const Vector2 local = space.ToLocal(body.position);
        t.SetLocalPosition({local.x, local.y, t.localPosition().z});
        t.SetLocalRotation(body.angle * kDegreesPerRadian - space.rotation);
        // A body that carries others moves their parent: theirs is worked out afresh.
        known = known && t.childCount() == 0;
    }
}

size_t PhysicsWorld::Add(const Body& body) {
    assert(body.owner != nullptr);
    bodies_.push_back(body);
    return bodies_.size() - 1;
}

void PhysicsWorld::Remove(size_t slot) {
    assert(slot < bodies_.size());
    if (slot + 1 != bodies_.size()) {
        bodies_[slot] = bodies_.back();
        bodies_[slot].owner->Moved(slot);
    }
    bodies_.pop_back();
}

}  // namespace engine
