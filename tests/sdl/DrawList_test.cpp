/*
 * Builds small object trees in a live engine, collects them through its camera and checks which
 * sprites, labels and particles become draw items, in what order and with what world size,
 * rotation and flips. Sprite() fills the tree, and DrawnNames() runs one collection and reduces it
 * to names, so a single comparison covers both filtering and order. Tests that look at an item's
 * fields call Collect themselves. Each test gets a fresh engine from the fixture, so nothing
 * carries over.
 */
#include "engine/sdl/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {

using engine::Vector3;
using engine::sdl::DrawItem;
using engine::sdl::DrawList;

class DrawListTest : public ::testing::Test {
protected:
    // The position is local, so a child's depth builds on its parent's. The order of calls matters
    // as well, since it decides ties among siblings.
    engine::SpriteRenderer* Sprite(const std::string& name, Vector3 position,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine.CreateObject(name, parent);
        object->transform().SetLocalPosition(position);
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite("Sprites/" + name);
        return sprite;
    }

    // An item with neither sprite nor label counts as a particle. The "text:" prefix keeps a label
    // from passing for a sprite of the same name.
    std::vector<std::string> DrawnNames() {
        DrawList list;
        list.Collect(engine, engine.camera());
        std::vector<std::string> names;
        for (const DrawItem& item : list.items()) {
            names.push_back(item.sprite  ? item.sprite->gameObject().name()
                            : item.label ? "text:" + item.label->text()
                                         : "particle");
        }
        return names;
    }

    engine::Engine engine;
};

// Larger z is further back; equal depth goes by sorting order; full ties keep the tree's
// order, each object followed by its children.
TEST_F(DrawListTest, DrawsBackToFront) {
    Sprite("front", {0, 0, -5});
    auto* tile = Sprite("tile", {0, 0, 3});
    Sprite("chip", {0, 0, 0});
    // Moved to local z -3 under the tile at z 3, it lands at world z 0 and ties with chip. It
    // still comes first, because its parent was created before chip.
    Sprite("chipChild", {0, 0, 0}, &tile->transform())->transform().SetLocalPosition({0, 0, -3});
    Sprite("onTop", {0, 0, 0})->SetSortingOrder(2);
    Sprite("chip2", {0, 0, 0});
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"tile", "chipChild", "chip", "chip2", "onTop", "front"}));
}

TEST_F(DrawListTest, SkipsWhatIsNotShownOrOutOfTheCamerasRange) {
    Sprite("shown", {0, 0, 0});
    Sprite("disabled", {0, 0, 0})->SetEnabled(false);
    Sprite("noPicture", {0, 0, 0})->SetSprite("");
    auto* parent = Sprite("inactiveParent", {0, 0, 0});
    Sprite("inactiveChild", {0, 0, 0}, &parent->transform());
    parent->gameObject().SetActive(false);
    Sprite("parked", {0, 0, -1000});  // behind the camera at z -10
    // The range is measured from the camera, not from the world's origin, and includes its end:
    // one unit past the far plane is dropped, while "far", exactly on it, is kept.
    Sprite("tooFar", {0, 0, -10 + DrawList::kFarPlane + 1});
    Sprite("far", {0, 0, -10 + DrawList::kFarPlane});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"far", "shown"}));
}

// A sprite's world size is its own size times every scale above it; a negative scale turns
// it over as a flip would, and a flip under a negative scale turns it back.
TEST_F(DrawListTest, WorldSizeRotationAndFlipsComeFromTheTransformTree) {
    engine::GameObject* board = engine.CreateObject("board");
    board->transform().SetLocalScale({-2.0f, 0.5f, 1.0f});
    board->transform().SetLocalRotation(30.0f);
    board->transform().SetLocalPosition({1, 1, 0});
    auto* chip = Sprite("chip", {1, 0, 0}, &board->transform());
    chip->SetSize({1.0f, 3.0f});
    chip->SetFlipY(true);
    chip->SetColor({0.5f, 0.25f, 1.0f, 0.75f});
    chip->transform().SetLocalRotation(15.0f);
    auto* flipped = Sprite("flipped", {0, 0, 1}, &board->transform());
    flipped->SetFlipX(true);

    DrawList list;
    list.Collect(engine, engine.camera());
    ASSERT_EQ(list.items().size(), 2u);
    // The chip is at world z 0 and "flipped" at z 1, so the chip is the second item although it
    // was created first.
    const DrawItem& item = list.items()[1];
    EXPECT_EQ(item.sprite, chip);
    // Width is 1 x |-2| = 2 and height 3 x 0.5 = 1.5: the sign of the scale goes into flipX, never
    // into the size. The angles add up, 30 + 15 = 45.
    EXPECT_FLOAT_EQ(item.size.x, 2.0f);
    EXPECT_FLOAT_EQ(item.size.y, 1.5f);
    EXPECT_FLOAT_EQ(item.rotation, 45.0f);
    EXPECT_TRUE(item.flipX);
    EXPECT_TRUE(item.flipY);
    EXPECT_EQ(item.color, (engine::Color{0.5f, 0.25f, 1.0f, 0.75f}));
    const Vector3 expected = chip->transform().position();
    EXPECT_FLOAT_EQ(item.position.x, expected.x);
    EXPECT_FLOAT_EQ(item.position.y, expected.y);
    EXPECT_FALSE(list.items()[0].flipX);
}

TEST_F(DrawListTest, TextsAndParticlesTakeTheirPlaceInDepth) {
    engine.camera().SetPosition({0, 0, -100});  // as the level scene's, in front of its captions
    Sprite("tile", {0, 0, 3});
    engine::GameObject* caption = engine.CreateObject("caption");
    caption->transform().SetLocalPosition({0, 0, -60});
    caption->AddComponent<engine::TextLabel>()->SetText("+50");
    // A label without text must yield no item, or a bare "text:" would show up in the list.
    engine.CreateObject("empty")->AddComponent<engine::TextLabel>();

    engine::GameObject* burst = engine.CreateObject("burst");
    burst->transform().SetLocalPosition({0, 0, -15});
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    // With no playing on awake, the two particles from Emit are the only ones; with no start speed
    // they stay at the burst's z of -15, between the tile at 3 and the caption at -60.
    particles->settings().playOnAwake = false;
    particles->settings().startSpeed = 0.0f;
    engine.Frame();
    particles->Emit(2);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"tile", "particle", "particle", "text:+50"}));
}

}  // namespace
