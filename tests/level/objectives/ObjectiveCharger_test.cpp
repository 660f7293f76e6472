/*
 * Checks a token that flies to an objective slot: first the mapping from kind and parameter to a
 * colour and on to the two ends of the trail, then the flight itself on a stepped engine. Both
 * tests make tokens with MakeToken and start them with Initialize, which takes the target and the
 * landing callback. The second sends two tokens that write into one list, so callbacks and sounds
 * can be counted together.
 */
#include "level/objectives/ObjectiveCharger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "tests/level/LevelWidgets.h"

namespace {

using Colour = ObjectiveCharger::OBCECTIVE_CHARGER_COLOR;

engine::Color Rgb(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// The place given here is where the flight starts, since Initialize is handed only the target. The
// trail is wired inside the build scope, before the token is used.
ObjectiveCharger* MakeToken(engine::Engine& engine, engine::Vector3 at) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("ObjectiveCharger");
    object->transform().SetLocalPosition(at);
    auto* token = object->AddComponent<ObjectiveCharger>();
    token->trail = object->AddComponent<engine::TrailRenderer>();
    return token;
}

TEST(ObjectiveChargerTest, TrailTakesTheColoursOfWhatItCarries) {
    struct Case {
        int id;
        int param;
        Colour colour;
    };
    // Kind 1009 takes its colour from the parameter, so 5 gives blue and 3 gives red, while 0
    // falls back to yellow. Kind 1001 ignores it: a 4 there stays yellow.
    const Case cases[] = {
        {1, 0, Colour::YELLOW},   {2, 0, Colour::ORANGE},    {3, 0, Colour::RED},
        {4, 0, Colour::PURPLE},   {5, 0, Colour::BLUE},      {6, 0, Colour::GREEN},
        {7, 0, Colour::WHITE},    {1004, 0, Colour::GREEN},  {1006, 0, Colour::GREEN},
        {1007, 0, Colour::WHITE}, {1008, 0, Colour::BLUE},   {1009, 5, Colour::BLUE},
        {1009, 3, Colour::RED},   {1009, 0, Colour::YELLOW}, {1005, 0, Colour::YELLOW},
        {451, 0, Colour::YELLOW}, {1001, 4, Colour::YELLOW},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ObjectiveCharger::ColorFor(c.id, c.param), c.colour) << c.id << "/" << c.param;
    }

    level_widgets::WidgetScene scene;
    ObjectiveCharger* token = MakeToken(scene.engine(), {});
    const struct {
        Colour colour;
        engine::Color head;
        engine::Color end;
    } trails[] = {
        {Colour::YELLOW, Rgb(246, 240, 40), Rgb(244, 139, 5)},
        {Colour::PURPLE, Rgb(255, 198, 198), Rgb(244, 5, 255)},
        {Colour::BLUE, Rgb(176, 219, 237), Rgb(0, 98, 198)},
        {Colour::WHITE, Rgb(255, 255, 255), Rgb(57, 135, 129)},
    };
    for (const auto& t : trails) {
        token->SetTrailColor(t.colour);
        EXPECT_EQ(token->trail->color(), t.head);
        EXPECT_EQ(token->trail->endColor(), t.end);
    }
    // The loop left the trail white, so the blue found here can only come from Initialize itself.
    token->Initialize(1009, {1.0f, 1.0f, -58.0f}, nullptr, 5);
    EXPECT_EQ(token->trail->color(), Rgb(176, 219, 237)) << "a blue jelly's token";
}

TEST(ObjectiveChargerTest, TwoTokensLandingInOneFrameCallBackTwiceAndSoundOnce) {
    level_widgets::WidgetScene scene;
    std::vector<int> landed;
    // Refs, not plain pointers, because the test asks about the objects after they are destroyed.
    std::vector<engine::Ref<engine::GameObject>> objects;
    // The starts mirror each other around x = 0, so both ways are equally long and both tokens
    // land in the same frame.
    for (const float x : {-1.0f, 1.0f}) {
        ObjectiveCharger* token = MakeToken(scene.engine(), {x, -2.0f, -58.0f});
        token->Initialize(
            3, {0.0f, 3.0f, -58.0f}, [&](int id) { landed.push_back(id); }, 0);
        objects.push_back(&token->gameObject());
    }
    scene.runner.Step();  // their first frame
    ObjectiveCharger& first = *objects[0]->GetComponent<ObjectiveCharger>();
    int frames = 0;
    // The limit of 60 ends the loop when a token does not land.
    while (landed.empty() && frames < 60) {
        scene.runner.Step();
        ++frames;
        if (landed.empty()) {
            // The arc rises above the straight way, never below it.
            const engine::Vector3 at = first.transform().localPosition();
            // The straight way climbs 5, from -2 to 3, so halfway its height is -2 + 5 * 0.5 =
            // 0.5.
            EXPECT_GE(at.y, -2.0f + (5.0f * first.per) - 1e-4f);
        }
    }
    EXPECT_NEAR(frames, 20, 1) << "a third of a second";
    EXPECT_EQ(landed, (std::vector<int>{3, 3}));
    EXPECT_NEAR(first.transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(first.transform().localPosition().y, 3.0f, 1e-5f) << "on its slot";
    const std::vector<std::string> played = scene.TakePlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "objectiveCharger"), 1);

    scene.runner.Step(30);
    EXPECT_EQ(landed.size(), 2u) << "each calls back exactly once";
    EXPECT_TRUE(objects[0]) << "still there half a second after";
    scene.runner.Step(40);
    EXPECT_FALSE(objects[0]);
    EXPECT_FALSE(objects[1]);
}

}  // namespace
