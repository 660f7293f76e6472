/*
 * Checks the arithmetic and the tree rules of transforms on a bare engine, with no frame run:
 * conversion between local and world space, changes of parent, and lookup by path.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

// Turning by an angle isn't exact in floats, so each axis is compared within a small tolerance.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, LocalAndWorldConvertBothWaysThroughRotatedScaledParents) {
    engine::Engine engine;
    engine::Transform& board = engine.CreateObject("board")->transform();
    board.SetLocalPosition({10.0f, 5.0f, -15.0f});
    board.SetLocalScale({2.0f, 2.0f, 1.0f});
    board.SetLocalRotation(90.0f);
    engine::Transform& chip = engine.CreateObject("chip", &board)->transform();
    // Scale comes first, then rotation, then offset: (1, 0) doubles to (2, 0), turns to (0, 2) and
    // moves by (10, 5) to (10, 7).
    chip.SetLocalPosition({1.0f, 0.0f, -1.0f});

    // A quarter turn maps local +x onto world +y; depths add up.
    ExpectNear(chip.position(), {10.0f, 7.0f, -16.0f});
    ExpectNear(board.InverseTransformPoint({10.0f, 7.0f, -16.0f}), {1.0f, 0.0f, -1.0f});
    EXPECT_NEAR(chip.rotation(), 90.0f, 1e-4f);

    // The same steps backwards: (8, 5) less (10, 5) is (-2, 0), turned back it is (0, 2), and
    // halved (0, 1).
    chip.SetPosition({8.0f, 5.0f, -15.0f});
    ExpectNear(chip.localPosition(), {0.0f, 1.0f, 0.0f});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    engine::Engine engine;
    engine::Transform& left = engine.CreateObject("left")->transform();
    left.SetLocalPosition({-3.0f, 0.0f, 0.0f});
    engine::Transform& right = engine.CreateObject("right")->transform();
    right.SetLocalPosition({3.0f, 1.0f, 0.0f});
    right.SetLocalScale(0.5f);
    engine::Transform& item = engine.CreateObject("item", &left)->transform();
    item.SetLocalPosition({1.0f, 1.0f, 0.0f});

    // World x is -3 + 1 = -2. Under right that is (-2 - 3) / 0.5 = -10, and the local scale must
    // become 2 to keep the world scale at 1.
    ASSERT_TRUE(item.SetParent(&right, true));
    ExpectNear(item.position(), {-2.0f, 1.0f, 0.0f});
    ExpectNear(item.lossyScale(), {1.0f, 1.0f, 1.0f});

    // Without keeping the world placement the local numbers stay, so the item moves in the world.
    ASSERT_TRUE(item.SetParent(&left, false));
    ExpectNear(item.localPosition(), {-10.0f, 0.0f, 0.0f});
    EXPECT_EQ(right.childCount(), 0);
}

TEST(TransformTest, RefusesCyclesAndFindsChildrenByPath) {
    engine::Engine engine;
    engine::GameObject* root = engine.CreateObject("root");
    engine::GameObject* panel = engine.CreateObject("panel", &root->transform());
    engine::GameObject* label = engine.CreateObject("label", &panel->transform());

    // label lies below root through panel, so this would close a loop; the call returns false and
    // changes nothing.
    EXPECT_FALSE(root->transform().SetParent(&label->transform()));
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(root->FindChild("panel/label"), label);
    // A plain name matches direct children only; deeper ones need the path.
    EXPECT_EQ(root->FindChild("label"), nullptr);
    EXPECT_EQ(engine.Find("root/panel"), panel);

    panel->SetActive(false);
    EXPECT_FALSE(label->activeInHierarchy());
    // label was off only because of panel, so moving it out makes it active again.
    label->transform().SetParent(&root->transform());
    EXPECT_TRUE(label->activeInHierarchy());
}

}  // namespace
