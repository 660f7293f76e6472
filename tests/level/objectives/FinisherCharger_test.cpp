/*
 * Flies finisher sparks across a scene and checks their path, their single landing and their
 * clean-up. A helper makes one spark, records its position each frame until it lands and keeps
 * watching until it is removed. The test then compares a straight flight with one bowed to each
 * side.
 */
#include "level/objectives/FinisherCharger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/level/LevelWidgets.h"

namespace {

struct Flight {
    std::vector<engine::Vector3> path;
    std::vector<std::tuple<int, int, int>> landings;
    // Starts as true, so it ends up false only if the spark was seen after its landing with its
    // particles stopped.
    bool particlesEmitting = true;
    bool removed = false;
};

// A spark from (0, 0) to (4, 2), followed frame by frame until 1.5 s after it set off.
Flight Fly(level_widgets::WidgetScene& scene, int direction) {
    Flight flight;
    engine::Engine& engine = scene.engine();
    FinisherCharger* spark = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* object = engine.CreateObject("FinisherCharger");
        object->transform().SetLocalPosition({0.0f, 0.0f, -50.0f});
        object->AddComponent<engine::ParticleSystem>();
        spark = object->AddComponent<FinisherCharger>();
    }
    // The callback writes into the local flight record, so the spark has to land while this
    // function is still running. The three numbers come back unchanged at the landing.
    spark->Initialize(2, 5, 301, {4.0f, 2.0f, -50.0f}, [&flight](int r, int c, int pwp) {
        flight.landings.emplace_back(r, c, pwp);
    });
    spark->direction = direction;
    const engine::Ref<engine::GameObject> object = &spark->gameObject();
    // Ninety frames are enough for about 10 of flight and the second, or 60 frames, that the spark
    // stays after landing.
    for (int frame = 0; frame < 90 && object; ++frame) {
        scene.runner.Step();
        // The object is checked again after the step, which may have removed it. Recording stops
        // at the landing, so the length of the path is the flight time in frames.
        if (object && flight.landings.empty()) {
            flight.path.push_back(object->transform().localPosition());
        }
        if (object && !flight.landings.empty()) {
            flight.particlesEmitting = object->GetComponent<engine::ParticleSystem>()->isEmitting();
        }
    }
    flight.removed = !object;
    return flight;
}

TEST(FinisherChargerTest, SparkFliesStraightOrBowsAndLandsOnce) {
    level_widgets::WidgetScene scene;
    const Flight straight = Fly(scene, 0);
    EXPECT_NEAR(static_cast<double>(straight.path.size()), 10.0, 1.0) << "about 10 frames";
    for (const engine::Vector3& at : straight.path) {
        // The target is 4 across and 2 up, so on the straight way y is half of x.
        EXPECT_NEAR(at.y, at.x * 0.5f, 1e-4f) << "on the straight way at x " << at.x;
        EXPECT_EQ(at.z, -50.0f);
    }
    EXPECT_EQ(straight.landings, (std::vector<std::tuple<int, int, int>>{{2, 5, 301}}));
    EXPECT_FALSE(straight.particlesEmitting);
    EXPECT_TRUE(straight.removed) << "a second after landing";
    const std::vector<std::string> played = scene.TakePlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "finisherCharger"), 1);

    for (const int side : {1, -1}) {
        const Flight bowed = Fly(scene, side);
        const engine::Vector3& middle = bowed.path[bowed.path.size() / 2];
        // Multiplying by the side lets one check serve both bows. Where x is 2 the straight way is
        // at 1, so the spark must be above 1.5 for side 1 and below 0.5 for side -1.
        EXPECT_GT((middle.y - middle.x * 0.5f) * static_cast<float>(side), 0.5f) << side;
        EXPECT_EQ(bowed.landings.size(), 1u);
    }
}

}  // namespace
