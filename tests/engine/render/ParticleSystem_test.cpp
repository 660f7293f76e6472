/*
 * Runs particle effects on headless engines and checks how emission, particle lifetimes and the
 * playing state depend on each other. Burst builds a one-shot effect from three numbers, and the
 * tests then step frames and count. An effect counts as playing until it has stopped emitting and
 * its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/headless/HeadlessRunner.h"

namespace {

using engine::ParticleSystem;

ParticleSystem* Burst(engine::Engine& engine, float rate, float duration, float lifetime) {
    auto* object = engine.CreateObject("burst");
    object->transform().SetPosition({2, 3, -15});
    auto* particles = object->AddComponent<ParticleSystem>();
    // Stops first, so that the settings change while nothing is emitted and Play starts a run with
    // all of them in force.
    particles->Stop();
    particles->settings().loop = false;
    particles->settings().emissionRate = rate;
    particles->settings().duration = duration;
    particles->settings().startLifetime = lifetime;
    particles->Play();
    return particles;
}

TEST(ParticleSystemTest, OneShotEmitsForItsDurationAndPlaysUntilTheLastParticleDies) {
    engine::HeadlessRunner runner;
    ParticleSystem* particles = Burst(runner.engine(), 60, 0.5f, 1.0f);
    // Just past the 0.5 s duration: 60 a second for half a second gives about 30 particles, with
    // one of leeway for the frame edges.
    runner.Step(31);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_NEAR(static_cast<double>(particles->particleCount()), 30.0, 1.0);
    EXPECT_TRUE(particles->IsPlaying());
    // The last particle is born near 0.5 s and lives 1 s, so about 59 more frames are needed; 65
    // leaves a small margin.
    EXPECT_TRUE(runner.RunUntil([&] { return !particles->IsPlaying(); }, 65));
    EXPECT_EQ(particles->particleCount(), 0u);
}

TEST(ParticleSystemTest, StopLetsParticlesLiveOnAndClearRemovesThem) {
    engine::HeadlessRunner runner;
    ParticleSystem* particles = Burst(runner.engine(), 600, 10, 5);
    // Set after Play and still obeyed. The rate adds 10 particles a frame, so the cap is reached
    // well before frame 20.
    particles->settings().maxParticles = 50;
    runner.Step(20);
    EXPECT_EQ(particles->particleCount(), 50u);
    particles->Stop();
    runner.Step(10);
    EXPECT_EQ(particles->particleCount(), 50u);
    EXPECT_TRUE(particles->IsPlaying());
    particles->Clear();
    EXPECT_FALSE(particles->IsPlaying());
}

TEST(ParticleSystemTest, SeededRunsRepeatAndEffectsDoNotShiftTheGamesRandomNumbers) {
    engine::HeadlessRunner small;
    engine::HeadlessRunner large;
    ParticleSystem* a = Burst(small.engine(), 10, 1, 2);
    ParticleSystem* b = Burst(large.engine(), 500, 1, 2);
    small.Step(30);
    large.Step(30);
    // Equal draws after very different particle counts show that effects take no numbers from the
    // engine's generator; otherwise the busier one would have moved it further.
    EXPECT_EQ(small.engine().random().Range(0, 1'000'000),
              large.engine().random().Range(0, 1'000'000));
    ASSERT_GE(b->particleCount(), a->particleCount());
    ASSERT_GT(a->particleCount(), 0u);
    // The same seed and the same draws: the first particles match.
    EXPECT_EQ(a->particles().front().velocity, b->particles().front().velocity);
}

}  // namespace
