// The behaviours that start, stop and clear away particle effects.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/DestroyAfterParticlesFinish.h"
#include "app/ui/ParticlesPlayStop.h"
#include "app/ui/StopParticlesFromAnimation.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::ParticleSystem;

// A puff of five particles that live 0.2 s, or a system that never emits.
void SetUpSystem(ParticleSystem& system, bool emits) {
    // Emission has to end by itself: without looping it stops after 0.1 s, and with a zero rate
    // the burst is the one source of particles. The last of them is therefore gone within about
    // 0.3 s, or 18 frames at 60 a second.
    system.settings().loop = false;
    system.settings().duration = 0.1f;
    system.settings().emissionRate = 0.0f;
    system.settings().burstCount = emits ? 5 : 0;
    system.settings().startLifetime = 0.2f;
}

// Each case builds an effect, lets some frames pass and looks at whether the effect still exists.
// `effect` is an engine Ref that turns false once its object is destroyed, so it can be tested
// safely after the removal.
TEST(DestroyAfterParticlesFinishTest, RemovesTheEffectOnceItsParticlesAreGoneAndNeverBefore) {
    struct Case {
        const char* name;
        bool onChild;
        bool emits;
    };
    for (const Case& c : {Case{"own system", false, true}, Case{"a child's system", true, true},
                          Case{"a system that never emits", false, false}}) {
        SCOPED_TRACE(c.name);
        engine::HeadlessRunner runner;
        engine::Engine& engine = runner.engine();
        engine::Ref<engine::GameObject> effect;
        {
            engine::Engine::BuildScope scope(engine);
            effect = engine.CreateObject("puff");
            // In the child case the system sits one level below the behaviour, yet the object
            // expected to go is the parent that carries the behaviour.
            engine::GameObject* holder =
                c.onChild ? engine.CreateObject("smoke", &effect->transform()) : effect.get();
            SetUpSystem(*holder->AddComponent<ParticleSystem>(), c.emits);
            effect->AddComponent<DestroyAfterParticlesFinish>();
        }
        // The test assigns no system, so the behaviour must have found one itself, on its own
        // object or on the child.
        ASSERT_TRUE(effect->GetComponent<DestroyAfterParticlesFinish>()->particles);
        // Five frames are about 0.083 s, well inside the 0.2 s a particle lives, so a removal by
        // now would cut the puff short.
        runner.Step(5);
        if (c.emits) {
            EXPECT_TRUE(effect) << "still smoking";
            EXPECT_TRUE(runner.RunUntil([&] { return !effect; }, 30));
        } else {
            // Having no particles is not enough to count as finished: even after 600 frames, or 10
            // s, an effect that has not emitted stays.
            runner.Step(600);
            EXPECT_TRUE(effect);
        }
    }
}

// The events of an effect's animation start and stop its systems by number, or all at once.
TEST(ParticlesPlayStopTest, AnimationEventsStartAndStopTheSystemsTheyName) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    std::vector<ParticleSystem*> systems;
    ParticlesPlayStop* playStop = nullptr;
    StopParticlesFromAnimation* stopAll = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* effect = engine.CreateObject("fireworks");
        playStop = effect->AddComponent<ParticlesPlayStop>();
        stopAll = effect->AddComponent<StopParticlesFromAnimation>();
        for (const char* name : {"left", "right"}) {
            engine::GameObject* side = engine.CreateObject(name, &effect->transform());
            auto* system = side->AddComponent<ParticleSystem>();
            // The systems must be at rest to begin with, or the check that system 0 is silent
            // after starting number 1 would fail.
            system->settings().playOnAwake = false;
            systems.push_back(system);
            playStop->particleObjects.emplace_back(side);
            stopAll->particleSystems.emplace_back(system);
        }
        // The third object has no system but still takes a slot, which keeps the numbers in both
        // lists matching; hence the size of 3 expected below.
        playStop->particleObjects.emplace_back(engine.CreateObject("no particles here"));
    }
    ASSERT_EQ(playStop->particleSystems.size(), 3u);

    playStop->StartParticles(1);
    EXPECT_FALSE(systems[0]->isEmitting());
    EXPECT_TRUE(systems[1]->isEmitting());
    playStop->StartParticles(0);
    playStop->StopParticles(1);
    EXPECT_TRUE(systems[0]->isEmitting());
    EXPECT_FALSE(systems[1]->isEmitting());
    // Numbers without a system do nothing.
    playStop->StartParticles(2);
    // Number 2 is a slot that exists but holds no system, 7 lies past the end of the list and -1
    // before its start.
    playStop->StartParticles(7);
    playStop->StopParticles(-1);

    // System 0 is still running from above, so starting 1 gives StopParticles two running systems
    // to stop.
    playStop->StartParticles(1);
    stopAll->StopParticles();
    EXPECT_FALSE(systems[0]->isEmitting());
    EXPECT_FALSE(systems[1]->isEmitting());
}

}  // namespace
