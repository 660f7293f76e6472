#include "board/DebrisEffect.h"

#include <bit>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/random/Random.h"

namespace {

void CollectBodies(const engine::Transform& parent,
                   std::vector<engine::Ref<engine::RigidBody2D>>& bodies) {
    for (engine::Transform* child : parent.children()) {
        for (engine::RigidBody2D* body : child->gameObject().GetComponents<engine::RigidBody2D>()) {
            bodies.emplace_back(body);
        }
        CollectBodies(*child, bodies);
    }
}

// Debris only shows what the tile did, so its draws must not shift the numbers the board's
// rules draw (a recorded game has to end on the same board with or without it). It draws
// from a generator of its own, seeded by the frame and the place of the break, which still
// gives the same flight in every run of the same game.
uint32_t DebrisSeed(uint64_t frame, engine::Vector3 where) {
    uint32_t seed = static_cast<uint32_t>(frame) * 2654435761u;
    seed ^= std::bit_cast<uint32_t>(where.x) * 2246822519u;
    seed ^= std::bit_cast<uint32_t>(where.y) * 3266489917u;
    return seed;
}

}  // namespace

void DebrisEffect::Created() {
    bodies.clear();
    CollectBodies(transform(), bodies);
}

void DebrisEffect::Start() {
    const engine::Transform* board = transform().parent();
    const float s = board != nullptr ? board->lossyScale().x : 1.0f;
    engine::Random random(DebrisSeed(engine().time().frameCount(), transform().position()));
    for (const engine::Ref<engine::RigidBody2D>& ref : bodies) {
        engine::RigidBody2D* body = ref.get();
        if (body == nullptr) {
            continue;
        }
        body->SetGravityScale(body->gravityScale() * s);
        const bool onLeft = body->transform().localPosition().x < 0.0f;
        const Push push = PushFor(onLeft, random);
        body->AddForce({push.sideways * s, push.upward * s});
        if (push.torque) {
            body->AddTorque(*push.torque);
        }
    }
}
