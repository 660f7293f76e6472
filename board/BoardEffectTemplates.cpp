/*
 * Supplies builders for the moving board effects: debris of broken layers, the clonner's
 * recolouring and emitter, the hammer's blow and the ivy growth. Register stores named builder
 * functions with the engine and makes no object itself; a builder runs later, on the engine passed
 * to it, and returns a root with its children and effect component wired up. Assign then hands the
 * board matching name strings, so a name has to be spelled alike in both places. Animation clips
 * are built once and shared between objects, while each object gets its own components.
 */
#include "board/BoardEffectTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/CageBreak.h"
#include "board/CageBreak3.h"
#include "board/ChipReplacementWIthDistortion.h"
#include "board/ClonnerEmiterAnimation.h"
#include "board/CrystalsBreak.h"
#include "board/GoldBreak.h"
#include "board/GrassBreak.h"
#include "board/GrassMaker.h"
#include "board/IceBreak.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace BoardEffectTemplates {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Engine;
using engine::GameObject;

// One piece of debris: where it lies in the cell, how it is turned and its picture.
struct PieceLayout {
    // Offset from the root's centre, in the root's local units; the layouts below stay within 0.25
    // of it.
    float x = 0.0f;
    float y = 0.0f;
    // Degrees about the piece's own centre.
    float rotation = 0.0f;
    // Kept as a bare pointer and copied into builders that run much later, so it must point to
    // text that lives as long as the program, as the constants below do.
    const char* sprite = "";
};

// Side of the square picture. The physics body is derived from it in AddPieces, so changing this
// resizes both.
constexpr float kPieceSize = 0.4f;
// Light pieces thrown up about a cell and a quarter, whose spin dies down before they fall
// out of sight.
constexpr float kPieceMass = 0.5f;
constexpr float kPieceAngularDamping = 2.0f;

constexpr const char* kGoldPiece = "Board/Debris/gold_piece";
constexpr const char* kIcePiece = "Board/Debris/ice_piece";
constexpr const char* kChainPiece = "Board/Debris/chain_piece";
constexpr const char* kChainLock = "Board/Debris/chain_lock";
constexpr const char* kStonePiece = "Board/Debris/stone_piece";
constexpr const char* kLeaf = "Board/Effects/ivy_leaf";

// Puts the number straight after the prefix, with no separator or padding: "Board/GoldBreak" and 2
// give "Board/GoldBreak2".
std::string Name(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

// Makes one child with a picture and a rigid body for each layout entry. No speed is set here: a
// piece starts at rest until something else pushes it. The tint is shared by the whole set.
void AddPieces(Engine& e, GameObject& root, const std::vector<PieceLayout>& pieces,
               Color tint = Color::White()) {
    for (const PieceLayout& layout : pieces) {
        GameObject* piece = e.CreateObject("piece", &root.transform());
        piece->transform().SetLocalPosition({layout.x, layout.y, 0.0f});
        piece->transform().SetLocalRotation(layout.rotation);
        auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(layout.sprite);
        renderer->SetSize({kPieceSize, kPieceSize});
        renderer->SetColor(tint);
        auto* body = piece->AddComponent<engine::RigidBody2D>();
        // The body is a fifth smaller than the picture, 0.32 against 0.4 a side.
        body->SetSize({kPieceSize * 0.8f, kPieceSize * 0.8f});
        body->SetMass(kPieceMass);
        body->SetAngularDamping(kPieceAngularDamping);
    }
}

// The debris effect T on a root named after the template, with its pieces; `setUp` fills the
// effect's own fields before it is made.
template <class T, class SetUp>
void RegisterDebris(Engine& e, std::string name, std::vector<PieceLayout> pieces, Color tint,
                    SetUp setUp) {
    // Taken before the name is moved away on the next statement. For "Board/IceBreak2" it gives
    // "IceBreak2"; a name without a slash stays whole, because npos + 1 wraps round to 0.
    const std::string object = name.substr(name.rfind('/') + 1);
    // Everything is captured by value, since the builder outlives this call and can run many
    // times. The pieces are hung on the root before T is added, so they are already there when the
    // component arrives.
    e.templates().Register(std::move(name), [object, pieces, tint, setUp](Engine& engine) {
        GameObject* root = engine.CreateObject(object);
        AddPieces(engine, *root, pieces, tint);
        setUp(*root->AddComponent<T>());
        return root;
    });
}

// Short form for effects that need no fields filled; it passes a setter that does nothing.
template <class T>
void RegisterDebris(Engine& e, std::string name, std::vector<PieceLayout> pieces,
                    Color tint = Color::White()) {
    RegisterDebris<T>(e, std::move(name), std::move(pieces), tint, [](T&) {});
}

// Four copies of one picture, one towards each corner of the cell, each turned to a different
// angle so that the repeats are less plain.
std::vector<PieceLayout> Quarters(const char* sprite) {
    return {{-0.22f, 0.22f, 15.0f, sprite},
            {0.22f, 0.22f, 100.0f, sprite},
            {-0.22f, -0.22f, 200.0f, sprite},
            {0.22f, -0.22f, 290.0f, sprite}};
}

void RegisterDebrisTemplates(Engine& e) {
    // Gold: the thicker the layer, the more pieces; every level is its own GoldBreak level.
    const std::array<std::vector<PieceLayout>, 3> gold = {
        std::vector<PieceLayout>{{-0.2f, 0.05f, 10.0f, kGoldPiece},
                                 {0.22f, -0.05f, 160.0f, kGoldPiece}},
        std::vector<PieceLayout>{{-0.25f, 0.15f, 30.0f, kGoldPiece},
                                 {0.2f, 0.2f, 120.0f, kGoldPiece},
                                 {0.05f, -0.2f, 250.0f, kGoldPiece}},
        Quarters(kGoldPiece)};
    // Levels count from 1 because the template names do, hence the step back by one for the array:
    // level 3 takes gold[2], the four quarters. The setter captures the level by value, as the
    // loop is long over when it runs.
    for (int level = 1; level <= 3; ++level) {
        RegisterDebris<GoldBreak>(e, Name("Board/GoldBreak", level),
                                  gold[static_cast<size_t>(level - 1)], Color::White(),
                                  [level](GoldBreak& effect) { effect.level = level; });
    }

    // Ice boxes shatter into shards, more of them for the thicker boxes.
    RegisterDebris<IceBreak>(e, "Board/IceBreak1",
                             {{-0.22f, 0.1f, 20.0f, kIcePiece},
                              {0.22f, 0.15f, 140.0f, kIcePiece},
                              {0.02f, -0.22f, 260.0f, kIcePiece}});
    // The two thicker boxes share one layout of four shards, against three for the first.
    RegisterDebris<IceBreak>(e, "Board/IceBreak2", Quarters(kIcePiece));
    RegisterDebris<IceBreak>(e, "Board/IceBreak3", Quarters(kIcePiece));

    // One chain splits into a half on each side (and its lock): pieces fly off their own side.
    // Crossed chains lie over both sides at once, so their pieces draw the side they fly to.
    RegisterDebris<CageBreak>(e, "Board/ChainBreak1",
                              {{-0.24f, 0.24f, -45.0f, kChainPiece},
                               {-0.01f, 0.0f, 0.0f, kChainLock},
                               {0.24f, -0.24f, -45.0f, kChainPiece}});
    RegisterDebris<CageBreak3>(e, "Board/ChainBreak2",
                               {{-0.12f, 0.12f, -45.0f, kChainPiece},
                                {0.12f, 0.12f, 45.0f, kChainPiece},
                                {0.0f, -0.05f, 0.0f, kChainLock}});
    // Differs from the crossed pair above by one more chain piece below the centre, making four
    // pieces with the lock.
    RegisterDebris<CageBreak3>(e, "Board/ChainBreak3",
                               {{-0.12f, 0.12f, -45.0f, kChainPiece},
                                {0.12f, 0.12f, 45.0f, kChainPiece},
                                {0.0f, -0.22f, 0.0f, kChainPiece},
                                {0.0f, -0.05f, 0.0f, kChainLock}});

    // Stones: the lighter two tumble, the heaviest only flies.
    const std::array<Color, 3> stone = {Color{0.77f, 0.78f, 0.8f, 1.0f},
                                        Color{0.64f, 0.66f, 0.68f, 1.0f},
                                        Color{0.51f, 0.52f, 0.55f, 1.0f}};
    // One layout serves all three levels; what changes with the level is the tint, darker as it
    // rises, and whether torque is added.
    const std::vector<PieceLayout> stonePieces = {{-0.22f, 0.12f, 0.0f, kStonePiece},
                                                  {0.2f, 0.18f, 130.0f, kStonePiece},
                                                  {0.04f, -0.2f, 240.0f, kStonePiece}};
    for (int level = 1; level <= 3; ++level) {
        RegisterDebris<CrystalsBreak>(
            e, Name("Board/StoneBreak", level), stonePieces, stone[static_cast<size_t>(level - 1)],
            [level](CrystalsBreak& effect) { effect.addTorque = level < 3; });
    }

    RegisterDebris<GrassBreak>(
        e, "Board/GrassBreak",
        {{-0.25f, 0.1f, 30.0f, kLeaf}, {0.2f, 0.2f, -20.0f, kLeaf}, {0.05f, -0.2f, 80.0f, kLeaf}});
}

// Glow of each of the clonner effect's chips: the gem colours, the hedgehog, then the
// mushroom chips in the gem colours again.
constexpr std::array<const char*, 7> kChipSprites = {
    "Board/Chips/yellow", "Board/Chips/orange", "Board/Chips/red",     "Board/Chips/voilet",
    "Board/Chips/blue",   "Board/Chips/green",  "Board/Chips/hedgehog"};
// Runs parallel to kChipSprites: the same index must mean the same chip in both, so add or reorder
// entries in the two together.
constexpr std::array<Color, 7> kGlow = {
    Color{1.0f, 0.9f, 0.2f, 1.0f},   Color{1.0f, 0.6f, 0.2f, 1.0f}, Color{1.0f, 0.25f, 0.25f, 1.0f},
    Color{0.75f, 0.3f, 0.9f, 1.0f},  Color{0.3f, 0.6f, 1.0f, 1.0f}, Color{0.45f, 0.85f, 0.2f, 1.0f},
    Color{0.75f, 0.55f, 0.35f, 1.0f}};

// Registers two separate templates: the recolouring effect with its full set of chips, and the
// emitter's glow.
void RegisterClonnerEffect(Engine& e) {
    e.templates().Register("Board/ClonnerEffect", [](Engine& engine) {
        GameObject* root = engine.CreateObject("ClonnerEffect");
        auto* effect = root->AddComponent<ChipReplacementWIthDistortion>();
        GameObject* container = engine.CreateObject("container", &root->transform());
        effect->container = container;
        for (size_t i = 0; i < ChipReplacementWIthDistortion::kChips; ++i) {
            // The first seven entries are plain chips and the rest repeat the colours with a cap.
            // Index 9 gives colour 2, so a red chip named "mushroom3". kChips must not exceed 14,
            // or colour would run past the end of both seven-entry tables.
            const bool mushroom = i >= 7;
            const size_t colour = mushroom ? i - 7 : i;
            GameObject* chip =
                engine.CreateObject((mushroom ? "mushroom" : "chip") + std::to_string(colour + 1),
                                    &container->transform());
            auto* renderer = chip->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(kChipSprites[colour]);
            // Set on the chip's own renderer; the cap added below keeps the default material.
            renderer->SetMaterial("Distortion");
            if (mushroom) {
                GameObject* cap = engine.CreateObject("mushroomCap", &chip->transform());
                cap->AddComponent<engine::SpriteRenderer>()->SetSprite("Board/Chips/mushroom_cap");
            }
            // All the chips lie at the same spot, so they start hidden; left active they would be
            // drawn over one another.
            chip->SetActive(false);
            // Picture and glow are stored under the same index, which keeps the two lists in step
            // for the effect.
            effect->chips[i] = chip;
            effect->glowColors[i] = kGlow[colour];
        }
        GameObject* sparks = engine.CreateObject("particles", &root->transform());
        // At 20 a second for 1.3 seconds this gives about 26 sparks, and the last of them is gone
        // about 1.8 seconds after the start.
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        engine::ParticleSystem::Settings& s = particles->settings();
        s.duration = 1.3f;
        s.loop = false;
        s.emissionRate = 20.0f;
        s.startLifetime = 0.5f;
        s.startSpeed = 1.0f;
        s.startSize = 0.12f;
        effect->particles = particles;
        return root;
    });

    // The glow sits on a child that the animation component receives as its container, leaving the
    // root without a picture.
    e.templates().Register("Board/ClonnerEmiterEffect", [](Engine& engine) {
        GameObject* root = engine.CreateObject("ClonnerEmiterEffect");
        GameObject* container = engine.CreateObject("container", &root->transform());
        auto* glow = container->AddComponent<engine::SpriteRenderer>();
        glow->SetSprite("Board/Effects/clonner_glow");
        glow->SetSize({1.4f, 1.4f});
        root->AddComponent<ClonnerEmiterAnimation>()->container = container;
        return root;
    });
}

// The hammer's blow, made when it lands: the mallet, turning about its handle's end at the
// cell's lower right, comes down the last few degrees, bounces once and fades; under it a
// flash with its shock ring swells and fades, and sparks fly as the head lands.
constexpr float kHammerSize = 1.1f;
constexpr float kStrikeAngle = 45.0f;  // the head over the cell's centre
// Seconds from the start of the blow. The swing, the flash and the sparks all key on it, so they
// stay together when it is changed. It must stay above 0.01 and below 0.16 to keep the keys of
// those tracks in time order.
constexpr float kLandsAt = 0.07f;

// Built on the first call and then handed out again, so all blows share one clip. That is why it
// is const: a change would reach each object playing it.
std::shared_ptr<const engine::AnimationClip> HammerSwingClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("hammerSwing", 0.26f);
        // The angles run 15, 45, 36, 45 degrees: down onto the cell, a bounce back of 9, and down
        // again to rest.
        made->AddTrack(AnimatedProperty::Rotation, {{0.0f, kStrikeAngle - 30.0f},
                                                    {kLandsAt, kStrikeAngle},
                                                    {0.16f, kStrikeAngle - 9.0f},
                                                    {0.26f, kStrikeAngle}});
        return made;
    }();
    return clip;
}

// A clip of its own because it acts on the mallet's picture, while the swing acts on the pivot
// above it. Fading begins at 0.45, well after the swing has come to rest at 0.26, and ends at 0.7.
std::shared_ptr<const engine::AnimationClip> HammerFadeClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("hammerFade", 0.7f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.45f, 1.0f}, {0.7f, 0.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const engine::AnimationClip> HammerFlashClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("hammerFlash", 0.45f);
        made->AddTrack(AnimatedProperty::ScaleX, {{kLandsAt, 0.3f}, {0.3f, 1.3f}});
        made->AddTrack(AnimatedProperty::ScaleY, {{kLandsAt, 0.3f}, {0.3f, 1.3f}});
        // The two close keys work as a switch: still invisible at 0.06, fully bright at 0.07, then
        // a slow fade to the clip's end.
        made->AddTrack(AnimatedProperty::ColorA,
                       {{kLandsAt - 0.01f, 0.0f}, {kLandsAt, 1.0f}, {0.45f, 0.0f}});
        // The clip is shared, so the handler captures no object and looks for the sparks under
        // whichever flash is playing. If none are found the blow simply goes on without them.
        made->AddEvent(kLandsAt, [](GameObject& flash) {
            if (auto* sparks = flash.GetComponentInChildren<engine::ParticleSystem>(true)) {
                sparks->Play();
            }
        });
        return made;
    }();
    return clip;
}

// Adds a fresh Animation holding a single clip. It is called once per object; effects that need
// several motions at once spread them over several objects.
void PlayOnAppear(GameObject& object, std::shared_ptr<const engine::AnimationClip> clip) {
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(std::move(clip));
    animation->SetPlayAutomatically(true);
}

// Flash and swing are siblings under the root, so the flash's swelling does not scale the mallet.
// The sparks hang under the flash because its clip event searches there.
void RegisterHammerHit(Engine& e) {
    e.templates().Register("Board/HammerHit", [](Engine& engine) {
        GameObject* root = engine.CreateObject("HammerHit");
        GameObject* flash = engine.CreateObject("flash", &root->transform());
        auto* glow = flash->AddComponent<engine::SpriteRenderer>();
        glow->SetSprite("Board/Effects/hammer_hit");
        glow->SetSize({1.2f, 1.2f});
        GameObject* sparks = engine.CreateObject("sparks", &flash->transform());
        engine::ParticleSystem::Settings& s =
            sparks->AddComponent<engine::ParticleSystem>()->settings();
        // Must stay off: the clip event starts the sparks when the head lands, and starting on
        // appearance would fire them before the blow.
        s.playOnAwake = false;
        s.loop = false;
        s.duration = 0.1f;
        // With no emission rate and no loop, these ten are all the sparks of one blow, thrown at
        // once.
        s.burstCount = 10;
        s.emissionRate = 0.0f;
        s.startLifetime = 0.4f;
        s.startSpeed = 2.0f;
        s.startSize = 0.12f;
        s.startColor = Color{1.0f, 0.93f, 0.6f, 1.0f};
        PlayOnAppear(*flash, HammerFlashClip());
        // In front of the flash, turning about the handle's end.
        GameObject* swing = engine.CreateObject("swing", &root->transform());
        // This empty object is the pivot; its position is the handle's end, and turning it carries
        // the mallet round.
        swing->transform().SetLocalPosition({0.6f, -0.6f, -0.2f});
        PlayOnAppear(*swing, HammerSwingClip());
        GameObject* hammer = engine.CreateObject("hammer", &swing->transform());
        // Half a handle away from the pivot. At the 45 degree strike the offset turns to about
        // (-0.37, 0.37), which puts the picture's centre near (0.23, -0.23) and its head further
        // up and left.
        hammer->transform().SetLocalPosition({0.0f, 0.52f, 0.0f});
        auto* mallet = hammer->AddComponent<engine::SpriteRenderer>();
        mallet->SetSprite("Board/Effects/hammer_strike");
        mallet->SetSize({kHammerSize, kHammerSize});
        // Goes on the object that has the renderer, as the pivot has no colour to fade.
        PlayOnAppear(*hammer, HammerFadeClip());
        return root;
    });
}

// Rank of each leaf in an order of appearance.
std::array<int, GrassMaker::kLeaves> Ranks(const std::array<int, GrassMaker::kLeaves>& order) {
    // Turns the list round: order says which leaf comes at each step, rank says at which step each
    // leaf comes. For three leaves, order {2, 0, 1} gives rank {1, 2, 0}. Each leaf index must
    // appear exactly once; a repeat would leave some other leaf at rank 0.
    std::array<int, GrassMaker::kLeaves> rank{};
    for (size_t i = 0; i < order.size(); ++i) {
        rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    return rank;
}

void RegisterGrassMaker(Engine& e) {
    e.templates().Register("Board/GrassMaker", [](Engine& engine) {
        GameObject* root = engine.CreateObject("GrassMaker");
        auto* maker = root->AddComponent<GrassMaker>();
        // Each leaf sits where the growth orders reach it: leftward growth starts at the
        // right edge (the ivy it comes from) and upward growth at the bottom edge, so every
        // direction unfolds away from its source.
        const auto leftward = Ranks(GrassMaker::LeafOrder(0));
        // Two orders are enough to place a leaf: one fixes its column position, the other its
        // height.
        const auto upward = Ranks(GrassMaker::LeafOrder(2));
        constexpr float kSpan = 0.8f;
        // Kept as a float so that the divisions below are not cut to whole numbers, and one less
        // than the count so that the last rank lands exactly on the far edge.
        constexpr float kLast = static_cast<float>(GrassMaker::kLeaves - 1);
        for (size_t i = 0; i < GrassMaker::kLeaves; ++i) {
            GameObject* leaf =
                engine.CreateObject(Name("leaf", static_cast<int>(i)), &root->transform());
            // Rank 0 gives x = 0.4, the right edge, and the last rank gives -0.4. For y the signs
            // are reversed, running from -0.4 up to 0.4.
            const float x = kSpan / 2.0f - kSpan * static_cast<float>(leftward[i]) / kLast;
            const float y = -kSpan / 2.0f + kSpan * static_cast<float>(upward[i]) / kLast;
            leaf->transform().SetLocalPosition({x, y, 0.0f});
            // Spreads the angles without random numbers, so the plant looks the same each time:
            // leaves 0, 1 and 6 get 0, 67 and 42 degrees.
            leaf->transform().SetLocalRotation(static_cast<float>((i * 67) % 360));
            auto* renderer = leaf->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(kLeaf);
            renderer->SetSize({0.35f, 0.35f});
            leaf->SetActive(false);
            // The slot must equal the leaf index used by LeafOrder, since the positions above were
            // worked out from it. Leaves start hidden so that the growth can reveal them.
            maker->leave[i] = leaf;
        }
        return root;
    });
}

}  // namespace

// The four groups do not depend on one another, so their order is free. There is no check for a
// repeated call here; BoardTemplates::Register makes that check before calling.
void Register(Engine& engine) {
    RegisterDebrisTemplates(engine);
    RegisterClonnerEffect(engine);
    RegisterHammerHit(engine);
    RegisterGrassMaker(engine);
}

// Writes names only and creates nothing. The compiler cannot match these strings with the
// registered ones, so rename both together.
void Assign(BoardController& board) {
    board.clonnerEffectTemplate = "Board/ClonnerEffect";
    board.clonnerEmiterEffectTemplate = "Board/ClonnerEmiterEffect";
    board.hammerHitFxTemplate = "Board/HammerHit";
    board.grassMakerTemplate = "Board/GrassMaker";
}

}  // namespace BoardEffectTemplates
