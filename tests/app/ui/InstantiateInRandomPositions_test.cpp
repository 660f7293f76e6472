#include "app/ui/InstantiateInRandomPositions.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

// A spawner of sparkles over four points. Its period, 0.24 s, is 14.4 frames: a spawn every
// 15 frames, wherever the frame clock's rounding falls.
class InstantiateInRandomPositionsTest : public ::testing::Test {
protected:
    static constexpr int kPeriodFrames = 15;

    void SetUp() override {
        engine().templates().Register("Sparkle", [](engine::Engine& e) {
            engine::GameObject* sparkle = e.CreateObject("Sparkle");
            sparkle->transform().SetLocalRotation(30.0f);
            return sparkle;
        });
    }
    InstantiateInRandomPositions* Spawner(int32_t lifeTime) {
        engine::Engine::BuildScope scope(engine());
        auto* spawner =
            engine().CreateObject("spawner")->AddComponent<InstantiateInRandomPositions>();
        spawner->objectTemplate = "Sparkle";
        spawner->spawnPoints = {{-2, 0, -1}, {2, 0, -1}, {0, 2, -1}, {0, -2, -1}};
        spawner->frequency = 240;
        spawner->objectLifeTime = lifeTime;
        return spawner;
    }
    engine::Engine& engine() { return runner.engine(); }
    static size_t Out(const InstantiateInRandomPositions& spawner) {
        size_t out = 0;
        for (const PoolTimeObject& pooled : spawner.pool) {
            out += pooled.object && pooled.object->activeSelf() ? 1 : 0;
        }
        return out;
    }

    engine::HeadlessRunner runner;
};

// Four points and four remembered: once every point is among the last four, each draw is a
// recent one; after its redraws the spawner takes the last draw and still spawns on time.
TEST_F(InstantiateInRandomPositionsTest, SpawnsEveryPeriodEvenWhenEveryPointWasUsedLately) {
    InstantiateInRandomPositions* spawner = Spawner(100000);
    runner.Step();  // started
    for (size_t spawned = 1; spawned <= 12; ++spawned) {
        runner.Step(kPeriodFrames);
        ASSERT_EQ(spawner->pool.size(), spawned);
        EXPECT_LE(spawner->lastIndexes.size(), 4u);
        const engine::GameObject& sparkle = *spawner->pool.back().object;
        EXPECT_TRUE(sparkle.transform().IsChildOf(spawner->transform()));
        EXPECT_FLOAT_EQ(sparkle.transform().rotation(), 0.0f);
        const engine::Vector3 at = sparkle.transform().position();
        bool onAPoint = false;
        for (const engine::Vector3& point : spawner->spawnPoints) {
            onAPoint = onAPoint || at == point;
        }
        EXPECT_TRUE(onAPoint);
    }
    // The first four went to four different points.
    std::set<float> firstFour;
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3 at = spawner->pool[i].object->transform().position();
        firstFour.insert(at.x * 10.0f + at.y);
    }
    EXPECT_EQ(firstFour.size(), 4u);
}

// A sparkle lives 0.5 s, a little over two periods: three are out at most, and later spawns
// take a sparkle back from the pool instead of making a new one.
TEST_F(InstantiateInRandomPositionsTest, ReusesSparklesWhoseTimeIsUp) {
    InstantiateInRandomPositions* spawner = Spawner(500);
    runner.Step();
    std::set<const engine::GameObject*> made;
    for (int period = 0; period < 12; ++period) {
        runner.Step(kPeriodFrames);
        EXPECT_LE(Out(*spawner), 3u);
        for (const PoolTimeObject& pooled : spawner->pool) {
            made.insert(pooled.object.get());
        }
    }
    EXPECT_EQ(spawner->pool.size(), 3u);
    EXPECT_EQ(made.size(), 3u) << "twelve spawns from three sparkles";
    EXPECT_EQ(Out(*spawner), 3u);
    // Each sparkle out was put out within its life time.
    const float now = static_cast<float>(engine().time().realtimeSinceStartup());
    for (const PoolTimeObject& pooled : spawner->pool) {
        EXPECT_LE(now - pooled.startTime, 0.5f);
    }
}

}  // namespace
