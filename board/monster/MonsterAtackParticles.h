#pragma once

#include <span>

#include "engine/core/Tracked.h"
#include "engine/render/ParticleSystem.h"

// The particle systems an attack's entity carries come in small sets that start and stop
// together; an entity waits until the set has died out before it is done. A system the
// template does not have counts as died out.
namespace MonsterAtackParticles {

inline void Play(std::span<const engine::Ref<engine::ParticleSystem>> systems) {
    for (const auto& system : systems) {
        if (engine::ParticleSystem* live = system.get()) {
            live->Play();
        }
    }
}

inline void Stop(std::span<const engine::Ref<engine::ParticleSystem>> systems) {
    for (const auto& system : systems) {
        if (engine::ParticleSystem* live = system.get()) {
            live->Stop();
        }
    }
}

// Still emitting, or particles of it still alive.
inline bool AnyAlive(std::span<const engine::Ref<engine::ParticleSystem>> systems) {
    for (const auto& system : systems) {
        if (const engine::ParticleSystem* live = system.get();
            live != nullptr && live->IsPlaying()) {
            return true;
        }
    }
    return false;
}

}  // namespace MonsterAtackParticles
