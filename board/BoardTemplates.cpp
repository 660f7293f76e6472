/*
 * Registers the named builders from which the board makes its chips, tiles, layers, borders and
 * effects, and gives the board the lists of those names. Register runs its groups once per engine
 * and calls the effect and monster registrations as well; Assign fills a board's template fields
 * with strings and builds nothing. The two halves meet only through the names, which both put
 * together from a prefix and a number, so the counts and starting numbers in Assign must follow
 * the loops that register. Small helpers make the common shapes, a sprite object and a particle
 * child, and the builders combine them.
 */
#include "board/BoardTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardEffectTemplates.h"
#include "board/ChipObjectScript.h"
#include "board/JellyBlobBreakEffect.h"
#include "board/PotionAnimation.h"
#include "board/monster/MonsterAtackTemplates.h"
#include "board/monster/MonsterTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"

namespace BoardTemplates {

namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::Engine;
using engine::GameObject;

// The index plus one is the number in the chip template names, so "yellow" is 1 and "hedgehog" is
// 7. The words also go into sprite paths as they are spelled here, so they have to agree with the
// picture names.
constexpr std::array<const char*, 7> kColours = {"yellow", "orange", "red",     "voilet",
                                                 "blue",   "green",  "hedgehog"};
// Capitalised because they go into the template names, such as "Board/JellyBlobVoilet2", as well
// as into the sprite paths. The order also has to match the array of pointers in the jelly break
// builder.
constexpr std::array<const char*, 6> kJellyColours = {"Yellow", "Orange", "Red",
                                                      "Voilet", "Blue",   "Green"};
// The position in this list is the number of the frame template and so the index in the board's
// frameTemplates. Moving an entry changes which border piece an index stands for.
constexpr std::array<const char*, 24> kFrameNames = {"up_full",
                                                     "down_full",
                                                     "left_full",
                                                     "right_full",
                                                     "corner_in_down_left",
                                                     "corner_in_down_right",
                                                     "corner_in_up_left",
                                                     "corner_in_up_right",
                                                     "up_cut_both",
                                                     "up_cut_right",
                                                     "up_cut_left",
                                                     "down_cut_both",
                                                     "down_cut_right",
                                                     "down_cut_left",
                                                     "left_cut_both",
                                                     "left_cut_up",
                                                     "left_cut_down",
                                                     "right_cut_both",
                                                     "right_cut_up",
                                                     "right_cut_down",
                                                     "corner_out_down_left",
                                                     "corner_out_down_right",
                                                     "corner_out_up_left",
                                                     "corner_out_up_right"};

// The view is copied into a string first, because a string_view cannot be joined to a string with
// +.
std::string Name(std::string_view prefix, int index) {
    return std::string(prefix) + std::to_string(index);
}

// Without a parent the object is made as a root, which is how the template builders use it; with
// one it becomes a child.
GameObject* SpriteObject(Engine& e, const std::string& name, const std::string& sprite,
                         engine::Transform* parent = nullptr) {
    GameObject* object = e.CreateObject(name, parent);
    object->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    return object;
}

// playOnAwake chooses between two modes. True gives one burst of `burst` particles in a 0.1 second
// run as the object appears. False gives an endless stream of 10 a second that waits for a call to
// Play; the callers in that mode pass a burst of 0.
engine::ParticleSystem* Particles(Engine& e, GameObject& parent, const std::string& name,
                                  bool playOnAwake, int burst, float lifetime, Color color) {
    GameObject* object = e.CreateObject(name, &parent.transform());
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = particles->settings();
    s.playOnAwake = playOnAwake;
    s.loop = !playOnAwake;
    s.duration = playOnAwake ? 0.1f : 1.0f;
    s.burstCount = burst;
    s.emissionRate = playOnAwake ? 0.0f : 10.0f;
    s.startLifetime = lifetime;
    s.startSpeed = 1.5f;
    s.startSize = 0.15f;
    s.startColor = color;
    return particles;
}

// The chips' destroy clip: a short swell and shrink, with the burst of particles a third of
// the way in.
std::shared_ptr<const engine::AnimationClip> DestroyClip() {
    // Made on the first call and shared by all chips from then on, so it must not hold anything
    // that belongs to one chip.
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("destroy", 0.3f);
        made->AddTrack(AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.3f, 0.0f}});
        made->AddTrack(AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.1f, 1.2f}, {0.3f, 0.0f}});
        // The chip is found through the object that is playing the clip. This works because
        // RegisterChip puts the Animation and the ChipObjectScript on the same root; on an object
        // without the script the event does nothing.
        made->AddEvent(0.1f, [](GameObject& object) {
            if (auto* view = object.GetComponent<ChipObjectScript>()) {
                view->PlayDestroyParticles();
            }
        });
        return made;
    }();
    return clip;
}

// Growth from nothing to full size in 0.3 seconds, shared in the same way as the destroy clip.
std::shared_ptr<const engine::AnimationClip> AppearClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("appear", 0.3f);
        made->AddTrack(AnimatedProperty::ScaleX, {{0.0f, 0.0f}, {0.3f, 1.0f}});
        made->AddTrack(AnimatedProperty::ScaleY, {{0.0f, 0.0f}, {0.3f, 1.0f}});
        return made;
    }();
    return clip;
}

// What is laid over a chip of any kind: a cap, or a counter with its particles.
enum class Mark { None, Mushroom, Thief };
// Parts of the two special chips that have no colour of their own; the coloured chips leave it at
// None.
enum class Extra { None, Rainbow, Fruit };

// The root carries the clip and the script, and everything visible is a child. Scaling the root in
// the destroy clip therefore shrinks the picture, cap and counter together.
void RegisterChip(Engine& e, const std::string& name, const std::string& sprite, Mark mark,
                  Extra extra = Extra::None) {
    // The strings are copied into the builder, since the caller's temporaries are gone by the time
    // a chip is made.
    e.templates().Register(name, [sprite, mark, extra](Engine& engine) {
        GameObject* root = engine.CreateObject("Chip");
        // The clip is added without being set to play, so a new chip stays at full size until the
        // clip is started.
        root->AddComponent<engine::Animation>()->AddClip(DestroyClip());
        auto* view = root->AddComponent<ChipObjectScript>();
        GameObject* picture = SpriteObject(engine, "chip", sprite, &root->transform());
        if (mark == Mark::Mushroom) {
            SpriteObject(engine, "mushroomCap", "Board/Chips/mushroom_cap", &root->transform());
        }
        if (mark == Mark::Thief) {
            GameObject* label = engine.CreateObject("counter", &root->transform());
            // Lower right of the chip, and slightly forward in z so that the picture does not
            // cover the number.
            label->transform().SetLocalPosition({0.3f, -0.3f, -0.1f});
            view->thiefCounter = label->AddComponent<engine::TextLabel>();
            // A waiting stream: it shows nothing until it is started through the script's pointer.
            view->thiefParticles =
                Particles(engine, *root, "thiefParticles", false, 0, 0.6f, Color::White());
        }
        if (extra == Extra::Rainbow) {
            view->rainbowParticles =
                Particles(engine, *root, "rainbowParticles", false, 0, 0.6f, Color::White());
        }
        if (extra == Extra::Fruit) {
            // The animation works on the chip's own picture, which is why the renderer of the
            // child made above is passed to it.
            auto* potion = root->AddComponent<PotionAnimation>();
            potion->potion = picture->GetComponent<engine::SpriteRenderer>();
            view->potionAnimation = potion;
        }
        return root;
    });
}

// Objects are named after their template without its folder ("Board/Goo1" makes "Goo1"),
// so that they can be found by name under the board.
std::string ObjectName(const std::string& templateName) {
    // The last slash counts, so deeper folders are dropped too, and a name without a slash comes
    // back unchanged.
    const size_t slash = templateName.rfind('/');
    return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

void RegisterSprite(Engine& e, const std::string& name, const std::string& sprite) {
    // The object name is worked out once at registration and kept in the builder, rather than for
    // each object made.
    e.templates().Register(name, [object = ObjectName(name), sprite](Engine& engine) {
        return SpriteObject(engine, object, sprite);
    });
}

// For effects that are nothing but particles: the burst goes off as soon as the object is made,
// and each particle lasts half a second.
void RegisterBurst(Engine& e, const std::string& name, Color color, int count) {
    e.templates().Register(name, [object = ObjectName(name), color, count](Engine& engine) {
        GameObject* root = engine.CreateObject(object);
        Particles(engine, *root, "particles", true, count, 0.5f, color);
        return root;
    });
}

void RegisterChips(Engine& e) {
    // The two lists run in parallel: one has the words used in sprite paths, the other those used
    // in template names. "bomb_" pairs with "Block", so the two cannot be derived from each other.
    static constexpr std::array<const char*, 4> kKinds = {"", "horizontal_", "vertical_", "bomb_"};
    static constexpr std::array<const char*, 4> kTemplateKinds = {"", "Horizontal", "Vertical",
                                                                  "Block"};
    // Four kinds by seven colours, each plain, with a cap and as a thief, make 84 templates. Kind
    // 3 with colour 1 takes the sprite "Board/Chips/bomb_orange" and the suffix "Block2", giving
    // "Board/ChipBlock2", "Board/MushroomChipBlock2" and "Board/ThiefChipBlock2".
    for (size_t kind = 0; kind < kKinds.size(); ++kind) {
        for (size_t colour = 0; colour < kColours.size(); ++colour) {
            const std::string sprite =
                std::string("Board/Chips/") + kKinds[kind] + kColours[colour];
            const std::string suffix =
                std::string(kTemplateKinds[kind]) + std::to_string(colour + 1);
            RegisterChip(e, "Board/Chip" + suffix, sprite, Mark::None);
            RegisterChip(e, "Board/MushroomChip" + suffix, sprite, Mark::Mushroom);
            RegisterChip(e, "Board/ThiefChip" + suffix, sprite, Mark::Thief);
        }
    }
    // These chips come in one form each, without number, cap or counter.
    RegisterChip(e, "Board/Rainbow", "Board/Chips/rainbow", Mark::None, Extra::Rainbow);
    RegisterChip(e, "Board/Fruits", "Board/Chips/fruit", Mark::None, Extra::Fruit);
    RegisterChip(e, "Board/Coin", "Board/Chips/coin", Mark::None);
    // A bush is built like a chip, so it has the same script and destroy clip; its number is a
    // level, not a colour.
    for (int level = 1; level <= 3; ++level) {
        RegisterChip(e, Name("Board/Bush", level), Name("Board/Chips/bush", level), Mark::None);
    }
}

void RegisterTilesAndLayers(Engine& e) {
    RegisterSprite(e, "Board/Tile1", "Board/Tiles/tile_light");
    RegisterSprite(e, "Board/Tile2", "Board/Tiles/tile_dark");
    // Register looks for this very name to tell whether the set is already in place, so it has to
    // stay among the names registered here.
    RegisterSprite(e, std::string(kSelector), "Board/Tiles/selector");
    // Each level adds four layers and six jelly colours, 30 templates in all. Template and picture
    // names differ for some: "Board/Goo2" shows "Board/Layers/gold2" and "Board/Box2" shows
    // "Board/Layers/ice_box2".
    for (int level = 1; level <= 3; ++level) {
        RegisterSprite(e, Name("Board/Goo", level), Name("Board/Layers/gold", level));
        RegisterSprite(e, Name("Board/Box", level), Name("Board/Layers/ice_box", level));
        RegisterSprite(e, Name("Board/Chain", level), Name("Board/Layers/chain", level));
        RegisterSprite(e, Name("Board/Stone", level), Name("Board/Layers/stone", level));
        for (const char* colour : kJellyColours) {
            RegisterSprite(e, Name(std::string("Board/JellyBlob") + colour, level),
                           Name(std::string("Board/Layers/jelly_") + colour, level));
        }
    }
    RegisterSprite(e, "Board/Grass", "Board/Layers/ivy");
    // Built by hand instead of through RegisterSprite because it also needs an Animation with the
    // growth clip.
    e.templates().Register("Board/GreenTile", [](Engine& engine) {
        GameObject* root = SpriteObject(engine, "GreenTile", "Board/Layers/green_tile");
        root->AddComponent<engine::Animation>()->AddClip(AppearClip());
        return root;
    });
    // One template serves all six colours and three strengths: the builder fills the effect with
    // the whole table of pictures and colours instead of registering 18 variants.
    e.templates().Register("Board/JellyBlobBreak", [](Engine& engine) {
        GameObject* root = engine.CreateObject("JellyBlobBreak");
        auto* effect = root->AddComponent<JellyBlobBreakEffect>();
        GameObject* container = engine.CreateObject("container", &root->transform());
        effect->container = container;
        effect->sprite = SpriteObject(engine, "sprite", "", &container->transform())
                             ->GetComponent<engine::SpriteRenderer>();
        effect->glow =
            SpriteObject(engine, "glow", "Board/Debris/jelly_glow", &container->transform())
                ->GetComponent<engine::SpriteRenderer>();
        // Must stand in the same order as kJellyColours, as one index walks both; a swap here
        // would give a colour another one's debris.
        JellyBlobBreakEffect::Sprites* arrays[6] = {&effect->yellow, &effect->orange,
                                                    &effect->red,    &effect->voilet,
                                                    &effect->blue,   &effect->green};
        for (size_t colour = 0; colour < 6; ++colour) {
            // The strength counts from 1 in the picture names and from 0 in the array: voilet at 3
            // goes to slot 2 as "Board/Debris/jelly_Voilet3".
            for (int hp = 1; hp <= 3; ++hp) {
                (*arrays[colour])[static_cast<size_t>(hp - 1)] =
                    Name(std::string("Board/Debris/jelly_") + kJellyColours[colour], hp);
            }
        }
        // In the same colour order again. These values equal the first six glows of the clonner
        // effect, so change both to keep the gems' glow alike.
        effect->glowColor = {Color{1.0f, 0.9f, 0.2f, 1.0f},   Color{1.0f, 0.6f, 0.2f, 1.0f},
                             Color{1.0f, 0.25f, 0.25f, 1.0f}, Color{0.75f, 0.3f, 0.9f, 1.0f},
                             Color{0.3f, 0.6f, 1.0f, 1.0f},   Color{0.45f, 0.85f, 0.2f, 1.0f}};
        return root;
    });
}

void RegisterEffects(Engine& e) {
    // Indexed from 0, and so are the names made from it, unlike the layers and bushes, which count
    // from 1.
    const Color bursts[4] = {Color::White(), Color{0.45f, 0.85f, 0.2f, 1.0f},
                             Color{0.3f, 0.6f, 1.0f, 1.0f}, Color{0.75f, 0.3f, 0.9f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        RegisterBurst(e, Name("Board/ChipDestroyParticles", i), bursts[i], 8);
    }
    // The three differ in name alone; colour and count are the same.
    for (int i = 0; i < 3; ++i) {
        RegisterBurst(e, Name("Board/BushDestroyParticles", i), Color{0.3f, 0.7f, 0.2f, 1.0f}, 10);
    }
    e.templates().Register("Board/LineDestroyer", [](Engine& engine) {
        GameObject* root = SpriteObject(engine, "LineDestroyer", "Board/Effects/liner");
        GameObject* trail = engine.CreateObject("trail", &root->transform());
        trail->AddComponent<engine::TrailRenderer>()->SetTime(0.3f);
        // Particles made in the looping mode do not start by themselves, so the builder starts
        // them and the liner sheds them from its first moment.
        Particles(engine, *root, "particles", false, 0, 0.4f, Color::White())->Play();
        return root;
    });
    e.templates().Register("Board/BlockDestroyer", [](Engine& engine) {
        GameObject* root = SpriteObject(engine, "BlockDestroyer", "Board/Effects/bomb");
        // The one-burst mode, so the twelve particles go off with the blast and need no call.
        Particles(engine, *root, "particles", true, 12, 0.6f, Color::White());
        return root;
    });
    e.templates().Register("Board/RainbowDestroyer", [](Engine& engine) {
        GameObject* root = SpriteObject(engine, "RainbowDestroyer", "Board/Effects/rainbow_bolt");
        Particles(engine, *root, "particles", false, 0, 0.4f, Color::White());
        return root;
    });
    RegisterSprite(e, "Board/TipVertical", "Board/Effects/tip_vertical");
    RegisterSprite(e, "Board/TipHorizontal", "Board/Effects/tip_horizontal");
    // Border pieces are named after their kind.
    for (size_t i = 0; i < kFrameNames.size(); ++i) {
        // Copied into a string that the builder keeps, as it serves twice: as the object's name
        // and as the end of the sprite path. Number 8 registers "Board/Frame8", which makes an
        // object called "up_cut_both".
        const std::string piece = kFrameNames[i];
        e.templates().Register(Name("Board/Frame", static_cast<int>(i)), [piece](Engine& engine) {
            return SpriteObject(engine, piece, "Board/Frame/" + piece);
        });
    }
}

// The last argument is how many names to make, not the last number: first 0 and count 4 end at 3.
// A count of 0 gives an empty list.
std::vector<std::string> Names(std::string_view prefix, int first, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(Name(prefix, first + i));
    }
    return names;
}

}  // namespace

void Register(Engine& engine) {
    // The selector stands for the whole set, so a second call for the same engine returns without
    // registering anything again, the effects and monsters included.
    if (engine.templates().Has(kSelector)) {
        return;
    }
    RegisterChips(engine);
    RegisterTilesAndLayers(engine);
    RegisterEffects(engine);
    BoardEffectTemplates::Register(engine);
    MonsterAtackTemplates::Register(engine);
    MonsterTemplates::Register(engine);
}

// Can be called for each new board, as it replaces the fields' contents rather than adding to
// them. It does not check that the names are registered; that must be done before the board makes
// objects from them.
void Assign(BoardController& board) {
    // Seven, the size of kColours; the colour with index 0 in that list is the first name here,
    // "Board/Chip1". The eleven lists that follow keep the same order, so one colour index fits
    // them all.
    board.chipTemplates = Names("Board/Chip", 1, 7);
    board.horizontalTemplates = Names("Board/ChipHorizontal", 1, 7);
    board.verticalTemplates = Names("Board/ChipVertical", 1, 7);
    board.blockTemplates = Names("Board/ChipBlock", 1, 7);
    board.mushroomsTemplates = Names("Board/MushroomChip", 1, 7);
    board.mushroomsHorizontalTemplates = Names("Board/MushroomChipHorizontal", 1, 7);
    board.mushroomsVerticalTemplates = Names("Board/MushroomChipVertical", 1, 7);
    board.mushroomsBlockTemplates = Names("Board/MushroomChipBlock", 1, 7);
    board.thiefsTemplates = Names("Board/ThiefChip", 1, 7);
    board.thiefsHorizontalTemplates = Names("Board/ThiefChipHorizontal", 1, 7);
    board.thiefsVerticalTemplates = Names("Board/ThiefChipVertical", 1, 7);
    board.thiefsBlockTemplates = Names("Board/ThiefChipBlock", 1, 7);
    board.rainbowTemplate = "Board/Rainbow";
    board.fruitsTemplate = "Board/Fruits";
    board.coinTemplate = "Board/Coin";
    // In the lists of three, level n is found at index n - 1.
    board.bushTemplate = Names("Board/Bush", 1, 3);
    board.tile1Template = "Board/Tile1";
    board.tile2Template = "Board/Tile2";
    board.gooTemplate = Names("Board/Goo", 1, 3);
    // The break templates for gold, ice, chains and stones are registered by BoardEffectTemplates
    // but named here, next to the layers they belong to.
    board.goldBreakTemplate = Names("Board/GoldBreak", 1, 3);
    board.boxTemplate = Names("Board/Box", 1, 3);
    board.iceBreakTemplate = Names("Board/IceBreak", 1, 3);
    board.chainTemplate = Names("Board/Chain", 1, 3);
    board.chainBreakTemplate = Names("Board/ChainBreak", 1, 3);
    board.stoneTemplate = Names("Board/Stone", 1, 3);
    board.stoneBreakTemplate = Names("Board/StoneBreak", 1, 3);
    // One list per colour, with the colour written out; each word has to match its entry in
    // kJellyColours.
    board.jellyBlobYellowTemplate = Names("Board/JellyBlobYellow", 1, 3);
    board.jellyBlobOrangeTemplate = Names("Board/JellyBlobOrange", 1, 3);
    board.jellyBlobRedTemplate = Names("Board/JellyBlobRed", 1, 3);
    board.jellyBlobVoiletTemplate = Names("Board/JellyBlobVoilet", 1, 3);
    board.jellyBlobBlueTemplate = Names("Board/JellyBlobBlue", 1, 3);
    board.jellyBlobGreenTemplate = Names("Board/JellyBlobGreen", 1, 3);
    board.jellyBlobBreakTemplate = "Board/JellyBlobBreak";
    board.grassTemplate = "Board/Grass";
    board.grassBreakTemplate = "Board/GrassBreak";
    board.greenTileTemplate = "Board/GreenTile";
    // Starts at 0 to match the registration. Starting at 1 would skip the white burst and end on a
    // name that was not registered.
    board.chipDestroyParticlesTemplate = Names("Board/ChipDestroyParticles", 0, 4);
    board.bushDestroyParticlesTemplate = Names("Board/BushDestroyParticles", 0, 3);
    board.lineDestroyerTemplate = "Board/LineDestroyer";
    board.blockDestroyerTemplate = "Board/BlockDestroyer";
    board.rainbowDestroyerTemplate = "Board/RainbowDestroyer";
    // The count has to equal the size of kFrameNames: too small hides the last pieces, too large
    // names templates that do not exist.
    board.frameTemplates = Names("Board/Frame", 0, 24);
    board.tipVerticalTemplate = "Board/TipVertical";
    board.tipHorizontalTemplate = "Board/TipHorizontal";
    // Fills in the names left out above, such as those of the clonner, the hammer and the ivy
    // growth.
    BoardEffectTemplates::Assign(board);
    MonsterAtackTemplates::Assign(board);
    MonsterTemplates::Assign(board);
}

}  // namespace BoardTemplates
