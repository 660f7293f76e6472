/*
 * Runs the board's short-lived effects one at a time in a bare engine and pins their motion,
 * colours, timing and callbacks. A scene registers the templates, makes an effect by name under a
 * scaled board object, and is stepped a counted number of frames at 60 a second. Debris is judged
 * by the push worked back out of its speed, the other effects by their scale, colour and shader
 * values. Since several effects destroy themselves, the tests take references to their objects
 * before stepping and expect those to become null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardTemplates.h"
#include "board/CageBreak.h"
#include "board/ChipReplacementWIthDistortion.h"
#include "board/ClonnerEmiterAnimation.h"
#include "board/DebrisEffect.h"
#include "board/GrassMaker.h"
#include "board/JellyBlobBreakEffect.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/BoardHarness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RigidBody2D;
using engine::SpriteRenderer;

// The board's templates in a bare engine, with a board object at a chosen scale to pin the
// effects under.
struct EffectScene {
    // Templates have to be registered before anything can be made by name. Depth keeps a scale of
    // 1, so a smaller board shrinks an effect in its plane without moving it nearer or farther.
    explicit EffectScene(float boardScale = 1.0f, uint32_t seed = 7) : runner({seed}) {
        BoardTemplates::Register(runner.engine());
        board = runner.engine().CreateObject("board");
        board->transform().SetLocalScale({boardScale, boardScale, 1.0f});
    }

    // Puts the effect at the board's centre, at the given depth. A missing template or component
    // is recorded with EXPECT and gives null, because ASSERT cannot be used in a function that
    // returns a value.
    template <class T>
    T* Make(const std::string& name, float depth = -10.0f) {
        GameObject* object = runner.engine().Instantiate(name, &board->transform());
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) {
            return nullptr;
        }
        object->transform().SetLocalPosition({0.0f, 0.0f, depth});
        T* effect = object->GetComponent<T>();
        EXPECT_NE(effect, nullptr) << name;
        return effect;
    }

    // Owns the engine, and with it the object that board points to, so board is valid for as long
    // as the scene is.
    engine::HeadlessRunner runner;
    GameObject* board = nullptr;
};

// What one piece of debris got from its push, taken back out of its speed after the frame on
// which it was pushed (its first frame falls under gravity alone, the second adds the push).
struct PiecePush {
    bool onLeft = false;
    float sideways = 0.0f;
    float upward = 0.0f;
    float spin = 0.0f;  // degrees per second
};

// After two frames a piece's upward speed is (push / mass - 2 * 9.81) / 60, times the board's
// scale. Undoing that gives the push: at mass 1 and scale 1 a push of 100 leaves a speed of
// 1.3397, and 1.3397 * 60 + 19.62 is 100 again. Sideways there is no gravity to add back. Stepping
// a different number of frames would make the formula wrong.
std::vector<PiecePush> Pushes(const std::string& name, float boardScale) {
    EffectScene scene(boardScale);
    auto* effect = scene.Make<DebrisEffect>(name, -50.0f);
    scene.runner.Step(2);
    std::vector<PiecePush> pushes;
    for (const auto& ref : effect->bodies) {
        const RigidBody2D& body = *ref;
        const engine::Vector2 v = body.velocity();
        const float m = body.mass();
        const float s = boardScale;
        pushes.push_back({body.transform().localPosition().x < 0.0f, v.x * 60.0f * m / s,
                          (v.y * 60.0f / s + 2.0f * 9.81f) * m, body.angularVelocity()});
    }
    return pushes;
}

TEST(BoardEffectsTest, DebrisPiecesArePushedByTheirSideAndSpunAsTheirLayerSays) {
    enum class Spin { LeftPositive, None, Any };
    struct Case {
        const char* templateName;
        float sideways;  // the largest sideways push
        float upMin, upMax;
        Spin spin;
        bool sideDrawn;  // the side comes from a draw instead of the piece's place
    };
    const Case cases[] = {
        {"Board/ChainBreak1", 25, 100, 200, Spin::LeftPositive, false},
        {"Board/ChainBreak2", 25, 100, 200, Spin::LeftPositive, true},
        {"Board/ChainBreak3", 25, 100, 200, Spin::LeftPositive, true},
        {"Board/GoldBreak1", 15, 100, 150, Spin::Any, false},
        {"Board/GoldBreak2", 25, 100, 200, Spin::LeftPositive, false},
        {"Board/GoldBreak3", 15, 100, 150, Spin::Any, false},
        {"Board/StoneBreak1", 25, 100, 150, Spin::LeftPositive, false},
        {"Board/StoneBreak3", 25, 100, 150, Spin::None, false},
        {"Board/IceBreak2", 25, 100, 150, Spin::None, false},
        {"Board/GrassBreak", 25, 100, 150, Spin::None, false},
    };
    for (const Case& c : cases) {
        // The scale is already divided out of the pushes, so the same limits hold for both boards.
        for (float scale : {1.0f, 0.5f}) {
            SCOPED_TRACE(std::string(c.templateName) + " at scale " + std::to_string(scale));
            const std::vector<PiecePush> pushes = Pushes(c.templateName, scale);
            ASSERT_GE(pushes.size(), 2u);
            ASSERT_LE(pushes.size(), 4u);
            for (const PiecePush& p : pushes) {
                // Pieces are pushed outward: 0 to the limit, negative on the left and positive on
                // the right. Where the side is drawn, the piece's place says nothing about it, so
                // the sign of the push itself tells the side.
                const bool left = c.sideDrawn ? p.sideways < 0.0f : p.onLeft;
                EXPECT_GE(p.sideways, left ? -c.sideways - 1e-3f : -1e-3f);
                EXPECT_LE(p.sideways, left ? 1e-3f : c.sideways + 1e-3f);
                EXPECT_GE(p.upward, c.upMin - 1e-2f);
                EXPECT_LE(p.upward, c.upMax + 1e-2f);
                if (c.spin == Spin::LeftPositive) {
                    EXPECT_EQ(p.spin > 0.0f, left);
                    // Without this a right-hand piece that did not spin at all would pass the
                    // check above. Spin::Any matches neither branch and so leaves the spin
                    // unchecked.
                    EXPECT_NE(p.spin, 0.0f);
                } else if (c.spin == Spin::None) {
                    EXPECT_EQ(p.spin, 0.0f);
                }
            }
        }
    }
}

// Compares the same piece in two flights by its index, which needs both scenes to give it the same
// push. Offsets are taken in world space from the effect's centre, so a piece 2 units out at full
// scale must be 1 unit out at half scale.
TEST(BoardEffectsTest, OnAHalfScaleBoardDebrisFliesWithHalfTheForceAndGravity) {
    auto flight = [](float scale) {
        EffectScene scene(scale);
        auto* effect = scene.Make<CageBreak>("Board/ChainBreak1", -50.0f);
        const engine::Vector3 start = effect->transform().position();
        scene.runner.Step(40);
        std::vector<engine::Vector2> moved;
        for (const auto& body : effect->bodies) {
            const engine::Vector3 p = body->transform().position();
            moved.push_back({p.x - start.x, p.y - start.y});
        }
        return moved;
    };
    const auto full = flight(1.0f);
    const auto half = flight(0.5f);
    ASSERT_EQ(full.size(), half.size());
    // Pieces start at their place in the cell (itself half as far from the centre) and then
    // cover half the distance: every offset is halved.
    for (size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(half[i].x, 0.5f * full[i].x, 1e-3f);
        EXPECT_NEAR(half[i].y, 0.5f * full[i].y, 1e-3f);
    }
}

// Both scenes share a seed and differ only in the debris. Three frames take in the push on the
// second one, so a draw from the engine's generator by any piece would shift the sequence and make
// the next numbers differ.
TEST(BoardEffectsTest, DebrisLeavesTheGamesRandomNumbersAlone) {
    EffectScene quiet;
    EffectScene broken;
    for (const char* name : {"Board/GoldBreak1", "Board/ChainBreak3", "Board/GrassBreak"}) {
        broken.Make<DebrisEffect>(name, -50.0f);
    }
    quiet.runner.Step(3);
    broken.runner.Step(3);
    EXPECT_EQ(quiet.runner.engine().random().Range(0, 1'000'000),
              broken.runner.engine().random().Range(0, 1'000'000));
}

TEST(BoardEffectsTest, BrokenChainLeavesFlyingDebrisThatTheTileRemovesAfterTwoSeconds) {
    testing_support::BoardHarness h;
    h.Load("1/c1");
    h.tile(0, 0)->DestroyChain();
    engine::Transform* debris = h.board().transform().Find("ChainBreak1");
    ASSERT_NE(debris, nullptr);
    EXPECT_FLOAT_EQ(debris->localPosition().z, -50.0f);
    ASSERT_NE(debris->gameObject().GetComponent<CageBreak>(), nullptr);
    const float startY = debris->GetChild(0)->position().y;
    h.runner().Step(30);
    ASSERT_NE(h.board().transform().Find("ChainBreak1"), nullptr);
    EXPECT_NE(debris->GetChild(0)->position().y, startY);
    // 30 + 95 = 125 frames, or 2.08 seconds, just past the two seconds. The debris is looked up by
    // name again because the old pointer may no longer be used once the object is gone.
    h.runner().Step(95);
    EXPECT_EQ(h.board().transform().Find("ChainBreak1"), nullptr);
}

// The sprite path is built from the colour's name and the level, and must match letter for letter,
// odd spelling included. The glow's index is the id less one: id 4 takes glow 3.
TEST(BoardEffectsTest, JellyFlashTakesTheSpritesAndGlowOfItsColour) {
    struct Case {
        int id, level;
        const char* sprite;
        size_t glow;
    };
    const Case cases[] = {
        {1, 1, "Board/Debris/jelly_Yellow1", 0}, {2, 2, "Board/Debris/jelly_Orange2", 1},
        {3, 3, "Board/Debris/jelly_Red3", 2},    {4, 1, "Board/Debris/jelly_Voilet1", 3},
        {5, 2, "Board/Debris/jelly_Blue2", 4},   {6, 3, "Board/Debris/jelly_Green3", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EffectScene scene;
        auto* flash = scene.Make<JellyBlobBreakEffect>("Board/JellyBlobBreak", -50.0f);
        flash->SetColor(c.id, c.level);
        EXPECT_EQ(flash->sprite->sprite(), c.sprite);
        Color tint = flash->glowColor[c.glow];
        // The sprite takes the glow's colour but is fully opaque, whatever alpha the glow entry
        // holds.
        tint.a = 1.0f;
        EXPECT_EQ(flash->sprite->color(), tint);
    }

    EffectScene scene;
    auto* flash = scene.Make<JellyBlobBreakEffect>("Board/JellyBlobBreak", -50.0f);
    // Blue and green own distinct glows, so a swap of the two would show above.
    EXPECT_NE(flash->glowColor[4], flash->glowColor[5]);
    flash->SetColor(5, 1);
    scene.runner.Step(10);  // half way through the swell
    EXPECT_NEAR(flash->container->transform().localScale().x, 1.2f, 0.01f);
    EXPECT_NEAR(flash->glow->color().a, 0.5f, 0.01f);
    EXPECT_NEAR(flash->sprite->color().a, 1.0f - 10 * 0.035f, 1e-3f);
    // Thirty frames in all. At 0.035 a frame the sprite's alpha is used up on frame 29 (29 * 0.035
    // = 1.015), so it has to stop at 0 instead of going below.
    scene.runner.Step(20);
    EXPECT_FLOAT_EQ(flash->sprite->color().a, 0.0f);
    EXPECT_NEAR(flash->container->transform().localScale().x, 1.0f, 1e-3f);
}

// A change from id1 to id2 with the picture expected for each. A plain chip's index is its id less
// one and a mushroom's is its id plus 6, so red mushroom 3 is picture 9; id 7 keeps picture 6 even
// when mushroom is set. An oldChip of -1 means that nothing dissolves.
struct Distortion {
    int id1, id2;
    bool mushroom;
    int oldChip, newChip;
};

TEST(BoardEffectsTest, DistortionCrossFadesFromTheOldChipToTheNewOne) {
    const Distortion cases[] = {
        {3, 1, true, 9, 7},    // mushroom red to yellow
        {3, 7, true, 9, 6},    // to a hedgehog, which has no mushroom form
        {2, 5, false, 1, 4},   // plain orange to blue
        {7, 1, false, -1, 0},  // a hedgehog has no picture to dissolve
    };
    for (const Distortion& d : cases) {
        SCOPED_TRACE(std::to_string(d.id1) + " to " + std::to_string(d.id2));
        EffectScene scene;
        auto* effect = scene.Make<ChipReplacementWIthDistortion>("Board/ClonnerEffect");
        effect->Initialize(2, 3, nullptr, d.id1, d.id2, d.mushroom);
        // Just the two pictures of this change may show; with an old index of -1 no i matches it
        // and the new one stands alone.
        for (int i = 0; i < ChipReplacementWIthDistortion::kChips; ++i) {
            EXPECT_EQ(effect->chips[i]->activeSelf(), i == d.oldChip || i == d.newChip) << i;
        }
        auto renderer = [&](int i) { return effect->chips[i]->GetComponent<SpriteRenderer>(); };
        SpriteRenderer* fresh = renderer(d.newChip);
        EXPECT_EQ(effect->material2.get(), fresh);
        EXPECT_EQ(fresh->material(), "Distortion");
        EXPECT_EQ(fresh->GetColorParameter("_GlowColor"), effect->glowColors[d.newChip]);
        EXPECT_FLOAT_EQ(fresh->GetFloat("_Step", -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(fresh->GetFloat("_Noise"), 25.0f);
        EXPECT_FLOAT_EQ(effect->chips[d.newChip]->transform().localPosition().z, -0.1f);
        EXPECT_EQ(effect->particles->settings().startColor, effect->glowColors[d.newChip]);
        // Leaves before the checks on the old picture, which would index chips with -1.
        if (d.oldChip < 0) {
            EXPECT_EQ(effect->material1.get(), nullptr);
            continue;
        }
        SpriteRenderer* old = renderer(d.oldChip);
        EXPECT_EQ(effect->material1.get(), old);
        EXPECT_EQ(old->GetColorParameter("_GlowColor"), effect->glowColors[d.oldChip]);
        EXPECT_FLOAT_EQ(old->GetFloat("_Step"), 1.0f);
        EXPECT_FLOAT_EQ(old->GetFloat("_Noise"), 25.0f);

        // Half way: the old chip is 37.5 % left and the new one 37.5 % formed, past the swell's
        // top.
        scene.runner.Step(39);
        EXPECT_NEAR(old->GetFloat("_Step"), 0.375f, 1e-3f);
        EXPECT_NEAR(fresh->GetFloat("_Step"), 0.375f, 1e-3f);
        // 39 frames are 0.65 of the 1.3 seconds. The sine is then at 0.5 / 0.75 of its half turn,
        // 120 degrees, so the scale is 1 + 0.3 * 0.866 = 1.26, down from a top of 1.3 reached at
        // 0.375 of the time.
        EXPECT_NEAR(effect->container->transform().localScale().x,
                    1.0f + 0.3f * std::sin(3.14159265f * 0.5f / 0.75f), 1e-3f);
    }
}

// Frame 77 is at 1283 ms and frame 78 at 1300, so the callback is due on the next frame; the
// second frame allowed leaves room for rounding. Five more frames then show that it does not
// repeat and that the object is gone.
TEST(BoardEffectsTest, DistortionCallsBackOnceWithItsCellAfter1300MsAndGoes) {
    EffectScene scene;
    auto* effect = scene.Make<ChipReplacementWIthDistortion>("Board/ClonnerEffect");
    std::vector<std::pair<int, int>> calls;
    effect->Initialize(
        4, 5, [&](int r, int c) { calls.emplace_back(r, c); }, 1, 2, false);
    engine::Ref<GameObject> object = &effect->gameObject();
    scene.runner.Step(77);  // 1283 ms
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(scene.runner.RunUntil([&] { return !calls.empty(); }, 2));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{4, 5}}));
    scene.runner.Step(5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(object.get(), nullptr);
}

TEST(BoardEffectsTest, EmitterGrowsPulsesForItsTimeThenShrinksAway) {
    EffectScene scene;
    auto* emitter = scene.Make<ClonnerEmiterAnimation>("Board/ClonnerEmiterEffect", 1.5f);
    emitter->Init(1250);
    engine::Ref<GameObject> object = &emitter->gameObject();
    engine::Ref<GameObject> container = emitter->container;
    EXPECT_EQ(container->transform().localScale().x, 0.0f);
    const double made = scene.runner.engine().time().time();

    float biggest = 0.0f;
    int stepAt1 = -1;
    int frame = 0;
    // The growth overshoots to 1.2 in about 29 frames, so the largest scale is gathered along the
    // way instead of being read at the end.
    while (emitter->step == 0) {
        scene.runner.Step();
        ++frame;
        biggest = std::max(biggest, container->transform().localScale().x);
    }
    EXPECT_NEAR(biggest, 1.2f, 1e-4f);
    stepAt1 = frame;
    EXPECT_NEAR(stepAt1, 29, 1);

    // Both start outside the pulse's range of 1.0 to 1.2, so the first sample replaces them.
    float smallest = 2.0f;
    biggest = 0.0f;
    while (emitter->step == 1) {
        scene.runner.Step();
        const float s = container->transform().localScale().x;
        smallest = std::min(smallest, s);
        biggest = std::max(biggest, s);
    }
    // The 1250 ms run from the making and include the growth; the pulsing ends on the first frame
    // past them, so up to one frame more is allowed.
    EXPECT_NEAR(scene.runner.engine().time().time() - made, 1.25, 1.0 / 60.0 + 1e-6);
    EXPECT_FLOAT_EQ(smallest, 1.0f);
    EXPECT_FLOAT_EQ(biggest, 1.2f);

    // The shrinking starts from whatever size the pulse had reached, so that size is kept. Half of
    // it is left after 20 frames: a pulse of 1.1 would be at 0.55. The object must be gone within
    // 25 frames more.
    const float pulseAtEnd = emitter->scale;
    scene.runner.Step(20);
    EXPECT_NEAR(container->transform().localScale().x, 0.5f * pulseAtEnd, 0.02f);
    ASSERT_TRUE(scene.runner.RunUntil([&] { return object.get() == nullptr; }, 25));
}

// Lists the leaves by the first frame on which each is seen active and adds both callbacks to
// calls in the order they come. Leaves that came out on the same frame would be listed by index.
std::vector<int> GrowthOrder(int dir, std::vector<std::string>& calls) {
    EffectScene scene;
    auto* maker = scene.Make<GrassMaker>("Board/GrassMaker");
    maker->Initialize(
        1, 2, dir,
        [&](int r, int c) { calls.push_back(std::to_string(r) + "," + std::to_string(c)); },
        [&] { calls.push_back("half"); });
    for (const auto& leaf : maker->leave) {
        EXPECT_FALSE(leaf->activeSelf());
    }
    // Copied because the maker destroys itself during the loop, after which its own array may not
    // be read. The copied references test false once their leaves are gone.
    const std::array<engine::Ref<GameObject>, GrassMaker::kLeaves> leaves = maker->leave;
    engine::Ref<GameObject> object = &maker->gameObject();
    std::vector<int> order;
    for (int frame = 1; frame <= 70; ++frame) {
        scene.runner.Step();
        for (int i = 0; i < GrassMaker::kLeaves; ++i) {
            if (leaves[i] && leaves[i]->activeSelf() &&
                std::find(order.begin(), order.end(), i) == order.end()) {
                order.push_back(i);
            }
        }
        if (frame == 21) {
            EXPECT_EQ(order.size(), 17u) << "every leaf out by frame 21";
        }
    }
    EXPECT_EQ(object.get(), nullptr);
    return order;
}

// Opposite directions use the same order backwards, so two lists cover all four. The halfway
// callback must come once and before the end callback, which carries the cell 1,2 that the maker
// was given.
TEST(BoardEffectsTest, IvyUnfoldsItsLeavesAwayFromItsSourceAndCallsBackHalfThenEnd) {
    const std::vector<int> leftward = {7, 15, 3, 16, 0, 4, 9, 13, 14, 2, 11, 1, 12, 10, 5, 6, 8};
    const std::vector<int> upward = {9, 10, 13, 16, 1, 11, 0, 2, 6, 3, 12, 4, 7, 8, 14, 5, 15};
    auto reversed = [](std::vector<int> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    const std::pair<int, std::vector<int>> cases[] = {
        {0, leftward}, {1, reversed(leftward)}, {2, upward}, {3, reversed(upward)}};
    for (const auto& [dir, expected] : cases) {
        SCOPED_TRACE(dir);
        std::vector<std::string> calls;
        EXPECT_EQ(GrowthOrder(dir, calls), expected);
        EXPECT_EQ(calls, (std::vector<std::string>{"half", "1,2"}));
    }
}

}  // namespace
