/*
 * Runs a particle effect as plain state, advanced once per Update by the engine's delta time. Play
 * seeds the generator, resets the cycle and fires the first burst; Update then ages the live
 * particles and turns elapsed time into new ones. Both paths create particles through Emit, which
 * enforces the limit.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void ParticleSystem::Created() {
    if (settings_.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Seeding comes before the burst below, because Emit draws its angles from this generator.
    random_.Seed(static_cast<uint32_t>(engine().random().Range(0, 0x7fffffff)));
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(settings_.burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // A negative maximum counts as zero, since casting it to size_t would give a huge limit.
    const size_t limit = static_cast<size_t>(std::max(settings_.maxParticles, 0));
    if (count <= 0 || particles_.size() >= limit) {
        return;  // most frames emit nothing: no need to find where the system is
    }
    const Vector3 origin = transform().position();
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        const float angle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        Particle particle;
        particle.position = origin;
        particle.velocity = {std::cos(angle) * settings_.startSpeed,
                             std::sin(angle) * settings_.startSpeed, 0.0f};
        particle.lifetime = settings_.startLifetime;
        particle.color = settings_.startColor;
        particle.size = settings_.startSize;
        particles_.push_back(particle);
    }
}

void ParticleSystem::Update() {
    const float dt = engine().time().deltaTime();
    // Ages and moves the particles, dropping the ones whose time is up, in one pass.
    auto kept = particles_.begin();
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.position = particle.position + particle.velocity * dt;
        // Survivors are shifted down over the dropped ones, which keeps their order and needs no
        // second list.
        if (!(particle.age >= particle.lifetime)) {
            *kept++ = particle;
        }
    }
    particles_.erase(kept, particles_.end());

    if (!emitting_) {
        return;
    }
    const double duration = std::max(settings_.duration, 0.0f);
    double emitFor = dt;
    // A single cycle emits only for what is left of it: at 4.9 of 5 seconds, a 0.2 second frame
    // emits for 0.1. Live particles still finish afterwards.
    if (!settings_.loop && cycleTime_ + dt >= duration) {
        emitFor = std::max(duration - cycleTime_, 0.0);
        emitting_ = false;
    }
    cycleTime_ += dt;
    emissionDebt_ += std::max(settings_.emissionRate, 0.0f) * emitFor;
    // At 10 per second and 0.04 second frames the debt goes 0.4, 0.8, 1.2; the third frame emits
    // one and carries 0.2 on.
    const double whole = std::floor(emissionDebt_);
    emissionDebt_ -= whole;
    // The cap keeps a huge count within int's range before the cast.
    Emit(static_cast<int>(std::min(whole, 1.0e6)));
    if (settings_.loop && duration > 0.0 && cycleTime_ >= duration) {
        // The remainder carries into the next cycle, so 5.1 of 5 seconds restarts at 0.1.
        cycleTime_ = std::fmod(cycleTime_, duration);
        Emit(settings_.burstCount);
    }
}

}  // namespace engine
