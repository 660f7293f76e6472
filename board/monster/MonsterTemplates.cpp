/*
 * Builds the monster and its vanishing effect in code, as trees of sprites, texts, animations and
 * particles. Register stores the two builder functions under their names, and Assign gives the
 * board those names, so the board refers to a template by its name alone. While building,
 * MonsterObject wires the parts into the Monster component's fields, which is how the component
 * reaches them later. Small helpers create the child objects, and the clips are shared between all
 * the objects built.
 */
#include "board/monster/MonsterTemplates.h"

#include <memory>
#include <string>

#include "board/BoardController.h"
#include "board/monster/Monster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace MonsterTemplates {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The monster stands on two cells by two, in a den that fills them.
constexpr float kBodySize = 1.9f;
constexpr float kDenSize = 2.0f;
// A text's line is its font size over 96 units high at scale 1.
constexpr int kFontSize = 64;
// At font size 64 a line is 64 / 96, about 0.67 units high.
constexpr float kUnitsPerFontPixel = 1.0f / 96.0f;
// Both tints have alpha 0, so the overlays start out invisible and need their alpha raised to
// show.
constexpr Color kHitTint{1.0f, 0.45f, 0.4f, 0.0f};
constexpr Color kDeathTint{0.45f, 0.45f, 0.58f, 0.0f};

// The position is relative to the parent, so a part moves and scales with it.
GameObject* Part(Engine& e, GameObject& parent, const std::string& name, Vector3 local) {
    GameObject* object = e.CreateObject(name, &parent.transform());
    object->transform().SetLocalPosition(local);
    return object;
}

engine::SpriteRenderer* Picture(Engine& e, GameObject& parent, const std::string& name,
                                const std::string& sprite, Vector2 size, Vector3 local) {
    auto* picture = Part(e, parent, name, local)->AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(sprite);
    picture->SetSize(size);
    return picture;
}

engine::TextLabel* Words(Engine& e, GameObject& parent, float height, Vector3 local) {
    GameObject* object = Part(e, parent, "Text", local);
    object->transform().SetLocalScale(height /
                                      (static_cast<float>(kFontSize) * kUnitsPerFontPixel));
    auto* label = object->AddComponent<engine::TextLabel>();
    label->SetFontSize(kFontSize);
    return label;
}

// The animation sits on the object whose scale, colour or rotation its clip changes.
engine::Animation* WithClip(GameObject& object, std::shared_ptr<const engine::AnimationClip> clip) {
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(std::move(clip));
    return animation;
}

// The heart and the moves bubble at the end: a last beat, then they shrink away.
std::shared_ptr<const engine::AnimationClip> PopAwayClip() {
    // Built on the first call and then shared; the clip is const, so no user can change it for the
    // others.
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("popAway", 0.45f);
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            // Each key is a time and a value: full size, 1.35 times at 0.15 s, nothing at 0.45 s,
            // the clip's length.
            made->AddTrack(axis, {{0.0f, 1.0f}, {0.15f, 1.35f}, {0.45f, 0.0f}});
        }
        return made;
    }();
    return clip;
}

// The emptied health bar fades out.
std::shared_ptr<const engine::AnimationClip> FadeAwayClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("fadeAway", 0.5f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.5f, 0.0f}});
        // Only the width shrinks, to 60 per cent, while the alpha runs out.
        made->AddTrack(AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.5f, 0.6f}});
        return made;
    }();
    return clip;
}

// The vanishing monster's burst: it swells and fades.
std::shared_ptr<const engine::AnimationClip> BurstClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("burst", 0.6f);
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            made->AddTrack(axis, {{0.0f, 0.4f}, {0.25f, 1.5f}, {0.6f, 1.9f}});
        }
        // The alpha holds until the fast swelling ends at 0.25 s, then falls to 0 while the growth
        // slows.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.25f, 1.0f}, {0.6f, 0.0f}});
        made->AddTrack(AnimatedProperty::Rotation, {{0.0f, 0.0f}, {0.6f, 45.0f}});
        return made;
    }();
    return clip;
}

// With `burst` it throws 24 particles as soon as it awakes. Without it both the rate and the burst
// count are 0, so the system gives off nothing by itself and has to be triggered.
engine::ParticleSystem* Sparks(Engine& e, GameObject& parent, const std::string& name, bool burst,
                               Color colour) {
    auto* particles =
        Part(e, parent, name, {0.0f, 0.0f, -0.3f})->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = particles->settings();
    s.playOnAwake = burst;
    s.loop = false;
    s.duration = 0.1f;
    s.emissionRate = 0.0f;
    s.burstCount = burst ? 24 : 0;
    s.startLifetime = burst ? 0.8f : 0.45f;
    s.startSpeed = burst ? 2.5f : 1.6f;
    s.startSize = burst ? 0.22f : 0.3f;
    s.startColor = colour;
    return particles;
}

// Depths order the layers, lower values in front: the den at 0.05, the body at 0, the hit and
// death overlays just before it, and the bar and counter at -0.1.
GameObject* MonsterObject(Engine& e) {
    GameObject* root = e.CreateObject("Monster");
    auto* monster = root->AddComponent<Monster>();
    // Its den covers the chips of its cells.
    Picture(e, *root, "Den", "Board/Monster/den", {kDenSize, kDenSize}, {0.0f, 0.0f, 0.05f});
    const Vector2 body{kBodySize, kBodySize};
    // The level gives the picture (Prepare); the snowman stands in until then.
    const std::string picture = Monster::KindPicture(MONSTER_TYPE::SNOWMAN);
    monster->normalSprite = Picture(e, *root, "Normal", picture, body, {0.0f, 0.1f, 0.0f});
    // Both overlays use the body's picture, size and place, so that they cover it exactly; a
    // change to one of these must be made to all three.
    engine::SpriteRenderer* hit = Picture(e, *root, "Hit", picture, body, {0.0f, 0.1f, -0.01f});
    hit->SetColor(kHitTint);
    monster->hitSprite = hit;
    engine::SpriteRenderer* death = Picture(e, *root, "Death", picture, body, {0.0f, 0.1f, -0.02f});
    death->SetColor(kDeathTint);
    // The death picture is also switched off, so it needs activating as well as alpha.
    death->gameObject().SetActive(false);
    monster->deathSprite = death;

    // The health bar across its feet, the heart at its left end.
    GameObject* bar = Part(e, *root, "Health", {0.0f, -0.86f, -0.1f});
    engine::SpriteRenderer* back =
        Picture(e, *bar, "Back", "Board/Monster/hp_back", {1.5f, 0.3f}, {0.0f, 0.0f, 0.0f});
    // The clip acts on the back alone: the fill, text and heart are its siblings, not its
    // children, and do not fade or narrow with it.
    monster->hpProgressBackAnimation = WithClip(back->gameObject(), FadeAwayClip());
    // Smaller than the back by 0.12 both ways, which leaves a rim of 0.06 all round.
    engine::SpriteRenderer* fill =
        Picture(e, *bar, "Fill", "Board/Monster/hp_fill", {1.38f, 0.18f}, {0.0f, 0.0f, -0.01f});
    // The bar starts full; its length is a material value, not the sprite's width.
    fill->SetFloat("_Fill", 1.0f);
    monster->hpProgress = fill;
    engine::TextLabel* hp = Words(e, *bar, 0.24f, {0.0f, 0.0f, -0.02f});
    hp->SetColor(Color::White());
    monster->hpText = hp;
    // The bar's left edge is at -0.75, so the heart is centred just beyond it and overlaps the
    // end.
    engine::SpriteRenderer* heart =
        Picture(e, *bar, "Heart", "Board/Monster/heart", {0.42f, 0.42f}, {-0.78f, 0.0f, -0.03f});
    monster->deathHeartAnimation = WithClip(heart->gameObject(), PopAwayClip());

    // The moves left before it strikes, in a bubble at its top right.
    GameObject* counter = Part(e, *root, "Counter", {0.74f, 0.74f, -0.1f});
    counter->AddComponent<engine::SpriteRenderer>()->SetSprite("Board/Monster/counter");
    counter->GetComponent<engine::SpriteRenderer>()->SetSize({0.56f, 0.56f});
    // The bubble's sprite is on the counter object itself and the text is its child, so both
    // shrink together.
    monster->deathCounterAnimation = WithClip(*counter, PopAwayClip());
    engine::TextLabel* moves = Words(e, *counter, 0.3f, {0.0f, 0.0f, -0.01f});
    moves->SetColor(Color::White());
    monster->counterText = moves;

    monster->hitParticles = Sparks(e, *root, "HitParticles", false, {1.0f, 0.8f, 0.3f, 1.0f});
    return root;
}

// The flash and the particles start by themselves, so creating the effect is enough to run it.
GameObject* DestroyEffect(Engine& e) {
    GameObject* root = e.CreateObject("MonsterDestroyEffect");
    GameObject* flash = Part(e, *root, "Flash", {0.0f, 0.0f, 0.0f});
    flash->AddComponent<engine::SpriteRenderer>()->SetSprite("Board/Monster/hit_flash");
    flash->GetComponent<engine::SpriteRenderer>()->SetSize({2.0f, 2.0f});
    engine::Animation* burst = WithClip(*flash, BurstClip());
    // Set here because nothing else in this builder keeps hold of the animation to start it.
    burst->SetPlayAutomatically(true);
    Sparks(e, *root, "Particles", true, {1.0f, 0.92f, 0.5f, 1.0f});
    return root;
}

}  // namespace

void Register(Engine& engine) {
    // The monster's name stands for both templates, which are registered together, so a repeated
    // call changes nothing.
    if (engine.templates().Has(kMonster)) {
        return;
    }
    engine.templates().Register(std::string(kMonster), MonsterObject);
    engine.templates().Register(std::string(kDestroyEffect), DestroyEffect);
}

// Only names are stored, so Register must have run before the board creates anything from them.
void Assign(BoardController& board) {
    board.monsterTemplate = std::string(kMonster);
    board.monsterDestroyEffectTemplate = std::string(kDestroyEffect);
}

}  // namespace MonsterTemplates
