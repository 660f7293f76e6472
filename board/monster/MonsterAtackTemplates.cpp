/*
 * Builds the objects that the monsters' attacks send over the board. Each registration gives the
 * engine a name and a builder; the builder creates a root object, puts the attack's entity
 * component on it, adds pictures, particle streams or trails and stores pointers to them in the
 * entity's fields. Assign copies the same names into the board, where the attacks look them up. A
 * name therefore has to be both registered and assigned before its attack can send anything.
 */
#include "board/monster/MonsterAtackTemplates.h"

#include <memory>
#include <string>

#include "board/BoardController.h"
#include "board/monster/MonsterFlowerAtackEntity.h"
#include "board/monster/MonsterGnomeAtackEntity.h"
#include "board/monster/MonsterGoldMasterAtackEntity.h"
#include "board/monster/MonsterGolemAtackEntity.h"
#include "board/monster/MonsterPoacherAtackEntity.h"
#include "board/monster/MonsterSnowmanAtackEntity.h"
#include "board/monster/MonsterTornadoAtackEntity.h"
#include "board/monster/MonsterVolcanoAtackEntity.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace MonsterAtackTemplates {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Engine;
using engine::GameObject;

// Each name is used twice, in the registration and in Assign. Sharing the constant keeps the two
// equal; a name that differed would ask the engine for a template that was never registered.
constexpr const char* kVolcano = "Board/Monster/VolcanoAtackEntity";
constexpr const char* kTornado = "Board/Monster/TornadoAtackEntity";
constexpr const char* kSnowman = "Board/Monster/SnowmanAtackEntity";
constexpr const char* kGoldMaster = "Board/Monster/GoldMasterAtackEntity";
constexpr const char* kPoacher = "Board/Monster/PoacherAtackEntity";
constexpr const char* kFlower = "Board/Monster/FlowerAtackEntity";
constexpr const char* kGolem = "Board/Monster/GolemAtackEntity";
constexpr const char* kGnome = "Board/Monster/GnomeAtackEntity";

std::string Art(const char* name) {
    return std::string("Board/Monster/Attacks/") + name;
}

// Adds a square picture on a child object of its own, so it can be moved or switched off without
// touching the root. The renderer is returned because it leads to both: some entities keep the
// renderer, others its gameObject().
engine::SpriteRenderer* Picture(Engine& e, GameObject& parent, const char* name, const char* sprite,
                                float size) {
    GameObject* object = e.CreateObject(name, &parent.transform());
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(Art(sprite));
    renderer->SetSize({size, size});
    return renderer;
}

// A stream of particles that flows while it plays and dies out once stopped; nothing plays
// until the entity says so.
engine::ParticleSystem* Stream(Engine& e, GameObject& parent, const char* name, Color color,
                               float rate, float lifetime, float size, float speed) {
    GameObject* object = e.CreateObject(name, &parent.transform());
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = particles->settings();
    s.playOnAwake = false;
    // Looping keeps the stream flowing past its duration of 1.0 until it is stopped; the last
    // particles then live on for no more than their lifetime.
    s.loop = true;
    s.duration = 1.0f;
    // Rate times lifetime gives about how many particles are alive at once: 40 x 0.4 = 16 for the
    // lava drop in flight.
    s.emissionRate = rate;
    s.startLifetime = lifetime;
    s.startSize = size;
    s.startSpeed = speed;
    s.startColor = color;
    return particles;
}

engine::TrailRenderer* Trail(Engine& e, GameObject& parent, Color color, float time, float width) {
    GameObject* object = e.CreateObject("trail", &parent.transform());
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    trail->SetTime(time);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.0f);
    trail->SetColor(color);
    return trail;
}

// Some of these are shared, so a change shows in several places: kLava colours the volcano's
// trail, flight particles and flames, and kDust serves both the golem's rock and the gnome.
const Color kLava{1.0f, 0.45f, 0.1f, 1.0f};
const Color kSmoke{0.35f, 0.3f, 0.28f, 0.7f};
const Color kSnow{0.95f, 0.98f, 1.0f, 0.9f};
const Color kFrost{0.6f, 0.8f, 1.0f, 0.8f};
const Color kDust{0.7f, 0.64f, 0.55f, 0.8f};
const Color kPebble{0.5f, 0.5f, 0.52f, 1.0f};
const Color kPetal{1.0f, 0.48f, 0.72f, 0.9f};
const Color kWind{0.85f, 0.93f, 1.0f, 0.7f};
const Color kSparkle{1.0f, 0.95f, 0.6f, 0.9f};

void RegisterVolcano(Engine& e) {
    e.templates().Register(kVolcano, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterVolcanoAtackEntity");
        auto* drop = root->AddComponent<MonsterVolcanoAtackEntity>();
        drop->projectile = &Picture(engine, *root, "drop", "lava_drop", 0.6f)->gameObject();
        engine::TrailRenderer* trail = Trail(engine, *root, kLava, 0.35f, 0.45f);
        // The trail is built switched off, so it stays unseen until its object, which the entity
        // holds, is switched on.
        trail->gameObject().SetActive(false);
        drop->trail = &trail->gameObject();
        drop->flyParticles = Stream(engine, *root, "flyParticles", kLava, 40.0f, 0.4f, 0.12f, 0.6f);
        // Flames and smoke sit in one array so that they can be handled as a set. When both are
        // stopped together the smoke decides when the set has died out, with a lifetime of 0.7
        // against 0.45.
        drop->burnParticles[0] = Stream(engine, *root, "flames", kLava, 30.0f, 0.45f, 0.18f, 1.2f);
        drop->burnParticles[1] = Stream(engine, *root, "smoke", kSmoke, 12.0f, 0.7f, 0.25f, 0.8f);
        return root;
    });
}

// The snowman's and the golem's projectiles: a picture flying in two streams of particles.
template <class Entity>
void RegisterThrow(Engine& e, const char* name, const char* object, const char* sprite, Color first,
                   Color second) {
    // Everything is captured by value, so the builder stays valid after this function has
    // returned. The two texts are captured as bare pointers, though, and must outlive the
    // template; string literals do.
    e.templates().Register(name, [object, sprite, first, second](Engine& engine) {
        GameObject* root = engine.CreateObject(object);
        auto* entity = root->AddComponent<Entity>();
        entity->projectile = &Picture(engine, *root, "projectile", sprite, 0.6f)->gameObject();
        entity->flyParticles[0] =
            Stream(engine, *root, "flyParticles", first, 40.0f, 0.4f, 0.12f, 0.5f);
        entity->flyParticles[1] =
            Stream(engine, *root, "flyParticles2", second, 20.0f, 0.5f, 0.08f, 0.9f);
        return root;
    });
}

void RegisterGoldMaster(Engine& e) {
    e.templates().Register(kGoldMaster, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterGoldMasterAtackEntity");
        auto* gold = root->AddComponent<MonsterGoldMasterAtackEntity>();
        gold->goldSprite = Picture(engine, *root, "gold", "gold", 0.8f);
        return root;
    });
}

void RegisterPoacher(Engine& e) {
    e.templates().Register(kPoacher, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterPoacherAtackEntity");
        auto* cage = root->AddComponent<MonsterPoacherAtackEntity>();
        static constexpr const char* kCages[] = {"cage1", "cage2", "cage3"};
        // The loop runs over the entity's array, so cageLevels must not grow beyond the names
        // listed in kCages. Each name serves both as the child's name and as its picture.
        for (size_t i = 0; i < cage->cageLevels.size(); ++i) {
            cage->cageLevels[i] = Picture(engine, *root, kCages[i], kCages[i], 1.0f);
        }
        return root;
    });
}

// The flower opening on its cell: it springs up, stands a while and fades as the bush grows
// in its place (0.75 s after the seed landed).
std::shared_ptr<const engine::AnimationClip> BloomClip() {
    // Built on the first call and shared by all flowers afterwards; it is handed out as const
    // because a change would show in every one of them.
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("bloom", 1.0f);
        // Each key is a time and a value: the flower overshoots to 1.2 at 0.25 s and settles at
        // 1.0 at 0.4 s. ScaleY has to keep the same keys or the bloom is stretched.
        made->AddTrack(AnimatedProperty::ScaleX,
                       {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}, {1.0f, 1.0f}});
        made->AddTrack(AnimatedProperty::ScaleY,
                       {{0.0f, 0.0f}, {0.25f, 1.2f}, {0.4f, 1.0f}, {1.0f, 1.0f}});
        made->AddTrack(AnimatedProperty::Rotation, {{0.0f, -60.0f}, {0.4f, 0.0f}});
        // Fading begins at 0.7 s, just before the bush is due, and ends with the clip, so for the
        // last quarter of a second the flower overlaps the bush.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        return made;
    }();
    return clip;
}

void RegisterFlower(Engine& e) {
    e.templates().Register(kFlower, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterFlowerAtackEntity");
        auto* seed = root->AddComponent<MonsterFlowerAtackEntity>();
        seed->projectile = &Picture(engine, *root, "seed", "seed", 0.5f)->gameObject();
        seed->flyParticles.push_back(
            Stream(engine, *root, "flyParticles", kPetal, 30.0f, 0.5f, 0.12f, 0.6f));
        engine::SpriteRenderer* bloom = Picture(engine, *root, "flower", "flower", 1.0f);
        auto* animation = bloom->gameObject().AddComponent<engine::Animation>();
        animation->AddClip(BloomClip());
        // Zero scale matches the clip's first key, so switching the object on does not flash a
        // full-size flower before the animation has set its first frame.
        bloom->gameObject().transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        bloom->gameObject().SetActive(false);
        seed->flower = animation;
        return root;
    });
}

void RegisterTornado(Engine& e) {
    e.templates().Register(kTornado, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterTornadoAtackEntity");
        auto* spiral = root->AddComponent<MonsterTornadoAtackEntity>();
        auto* renderer = root->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(Art("spiral"));
        renderer->SetSize({1.2f, 1.2f});
        spiral->renderer = renderer;
        spiral->particles = Stream(engine, *root, "particles", kWind, 25.0f, 0.6f, 0.1f, 1.0f);
        spiral->trail = Trail(engine, *root, kWind, 0.5f, 0.6f);
        return root;
    });
}

void RegisterGnome(Engine& e) {
    e.templates().Register(kGnome, [](Engine& engine) {
        GameObject* root = engine.CreateObject("MonsterGnomeAtackEntity");
        auto* gnome = root->AddComponent<MonsterGnomeAtackEntity>();
        // With the gnome's picture on the root, a chip hung below the root while it is carried
        // moves along with the gnome.
        auto* renderer = root->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(Art("gnome"));
        renderer->SetSize({0.9f, 0.9f});
        gnome->particles[0] = Stream(engine, *root, "sparkles", kSparkle, 20.0f, 0.5f, 0.1f, 0.6f);
        gnome->particles[1] = Stream(engine, *root, "dust", kDust, 10.0f, 0.6f, 0.15f, 0.4f);
        return root;
    });
}

}  // namespace

void Register(Engine& engine) {
    RegisterVolcano(engine);
    RegisterTornado(engine);
    RegisterThrow<MonsterSnowmanAtackEntity>(engine, kSnowman, "MonsterSnowmanAtackEntity",
                                             "snowball", kSnow, kFrost);
    RegisterGoldMaster(engine);
    RegisterPoacher(engine);
    RegisterFlower(engine);
    RegisterThrow<MonsterGolemAtackEntity>(engine, kGolem, "MonsterGolemAtackEntity", "rock", kDust,
                                           kPebble);
    RegisterGnome(engine);
}

void Assign(BoardController& board) {
    board.monsterVolcanoAtackEntity = kVolcano;
    board.monsterTornadoAtackEntity = kTornado;
    board.monsterSnowmanAtackEntity = kSnowman;
    board.monsterGoldMasterAtackEntity = kGoldMaster;
    board.monsterPoacherAtackEntity = kPoacher;
    board.monsterFlowerAtackEntity = kFlower;
    board.monsterGolemAtackEntity = kGolem;
    board.monsterGnomeAtackEntity = kGnome;
}

}  // namespace MonsterAtackTemplates
