#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/random/Random.h"

namespace engine {

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;  // world units per second
    float age = 0.0f;
    float lifetime = 0.0f;
    Color color;
    float size = 1.0f;
};

// Emits and ages particles as state, so that effects run (and end) the same headless as in
// the window, which draws them.
//
// Each Play seeds the system's own generator with one draw from the engine's generator: a
// seeded run gives the same particles every time, and how many particles an effect makes
// never shifts the numbers the rest of the game draws.
class ParticleSystem : public Behaviour {
public:
    struct Settings {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;       // emit cycle after cycle until stopped
        float startLifetime = 5.0f;
        float emissionRate = 10.0f;  // particles per second
        int burstCount = 0;          // particles emitted at once at the start of each cycle
        int maxParticles = 1000;
        Color startColor = Color::White();
        float startSize = 1.0f;
        float startSpeed = 5.0f;
        bool playOnAwake = true;  // plays when the object is first switched on
    };

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Starts emitting from the beginning of a cycle; live particles stay.
    void Play();
    // Stops emitting; the live particles finish their lives.
    void Stop();
    // Removes the live particles (emission, if on, goes on).
    void Clear();
    // Emits `count` particles now, within the particle limit.
    void Emit(int count);

    // Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Created() override;
    void Update() override;

private:
    Settings settings_;
    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    double cycleTime_ = 0.0;
    double emissionDebt_ = 0.0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
