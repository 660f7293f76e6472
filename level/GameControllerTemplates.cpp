// The templates the level scene spawns over the board: the objective token, the spark and the
// thief's token, and the points, praise, countdown, coin and monster captions. Captions and
// thief tokens are made on the board, one unit a cell; objective tokens and sparks fly in the
// scene at the size of the piece they come from.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/LevelSceneParts.h"
#include "level/captions/Caption.h"
#include "level/captions/CaptionClips.h"
#include "level/captions/CounterCaption.h"
#include "level/display/DisplayClips.h"
#include "level/display/PointsCaption.h"
#include "level/objectives/FinisherCharger.h"
#include "level/objectives/ObjectiveCharger.h"
#include "level/objectives/ThiefCharger.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;

// A white face over a dark shadow a little below it, both written by whoever shows the caption.
struct Lettering {
    engine::TextLabel* face = nullptr;
    engine::TextLabel* shadow = nullptr;
};

// Both labels start empty and hang from the same parent, so a clip on the parent carries them
// together. The shadow's offset is a share of the height, which keeps the look the same at every
// size: at 1.1 it sits 0.044 to the right and 0.066 down, at 0.7 it sits 0.028 and 0.042. The
// face's small step in z keeps the two from lying at one depth.
Lettering Letters(Engine& engine, GameObject& parent, float height) {
    Lettering letters;
    letters.shadow =
        LevelScene::Words(engine, parent.transform(), "Shadow", "", height,
                          {0.2f, 0.08f, 0.25f, 0.75f}, {0.04f * height, -0.06f * height, 0.0f});
    letters.face = LevelScene::Words(engine, parent.transform(), "Text", "", height, Color::White(),
                                     {0.0f, 0.0f, -0.01f});
    return letters;
}

using LevelScene::PlayOnAppear;

// Puts a looping emitter on the parent itself, so the sparkles start from wherever the token has
// flown to. At 30 particles a second living 0.35 seconds each, about ten are alive at once.
engine::ParticleSystem* Sparkles(GameObject& parent, Color colour, float size, bool playing) {
    auto* particles = parent.AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = particles->settings();
    s.duration = 1.0f;
    s.loop = true;
    s.emissionRate = 30.0f;
    s.startLifetime = 0.35f;
    s.startSpeed = 0.6f;
    s.startSize = size;
    s.startColor = colour;
    // When this is false the emitter is set up but does not start by itself, and other code has to
    // start it.
    s.playOnAwake = playing;
    return particles;
}

// The trail narrows from 0.35, half the picture's width, to nothing at its tail.
GameObject* ObjectiveToken(Engine& e) {
    GameObject* root = e.CreateObject("ObjectiveCharger");
    LevelScene::PictureOn(*root, "Level/objective_token", {0.7f, 0.7f});
    auto* charger = root->AddComponent<ObjectiveCharger>();
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetStartWidth(0.35f);
    trail->SetEndWidth(0.0f);
    // The charger gets its trail through this pointer. Both are components of the same object, so
    // a copy of the token needs a pointer to its own trail.
    charger->trail = trail;
    return root;
}

// The emitter plays from the start here, unlike the thief token's, and the charger is given no
// pointer to it.
GameObject* Spark(Engine& e) {
    GameObject* root = e.CreateObject("FinisherCharger");
    LevelScene::PictureOn(*root, "Level/spark", {0.6f, 0.6f});
    root->AddComponent<FinisherCharger>();
    Sparkles(*root, {0.75f, 0.9f, 1.0f, 1.0f}, 0.12f, true);
    return root;
}

// Picture, charger and emitter share the root, while the label is a child above the picture and
// flies along with it.
GameObject* ThiefToken(Engine& e) {
    GameObject* root = e.CreateObject("ThiefCharger");
    LevelScene::PictureOn(*root, "Level/thief_token", {0.8f, 0.8f});
    auto* charger = root->AddComponent<ThiefCharger>();
    // The move it took, shown while it flies.
    GameObject* label = LevelScene::Object(e, root->transform(), "Label", {0.0f, 0.55f, -0.01f});
    LevelScene::Words(e, label->transform(), "Text", "<b>-1</b>", 0.45f, {1.0f, 0.35f, 0.3f, 1.0f});
    // The charger is handed the object that holds the words, not the words themselves, so whatever
    // it does to that object covers the text beneath it.
    charger->textContainer = label;
    Sparkles(*root, {1.0f, 0.85f, 0.4f, 1.0f}, 0.1f, false);
    return root;
}

// The rise clip sits on a child, so its movement adds to the place given to the root and does not
// overwrite it. The label starts empty: the number must be written after the caption is made.
GameObject* PointsNumberCaption(Engine& e) {
    GameObject* root = e.CreateObject("PointsCaption");
    GameObject* text = LevelScene::Object(e, root->transform(), "Rise");
    PlayOnAppear(*text, DisplayClips::PointsCaptionRise());
    LevelScene::Words(e, text->transform(), "Text", "", 0.42f, Color::White());
    root->AddComponent<PointsCaption>();
    return root;
}

GameObject* PraiseCaption(Engine& e) {
    GameObject* root = e.CreateObject("PraiseCaption");
    GameObject* words = LevelScene::Object(e, root->transform(), "Words");
    PlayOnAppear(*words, CaptionClips::Praise());
    const Lettering letters = Letters(e, *words, 1.1f);
    letters.face->SetGradient({1.0f, 1.0f, 0.84f, 1.0f}, {1.0f, 0.75f, 0.1f, 1.0f});
    auto* caption = root->AddComponent<Caption>();
    // The order is shadow, then face. Both labels are listed because the same words have to reach
    // each of them, or the shadow would not match the face.
    caption->texts = {letters.shadow, letters.face};
    return root;
}

GameObject* CountdownCaption(Engine& e) {
    GameObject* root = e.CreateObject("CounterCaption");
    GameObject* digit = LevelScene::Object(e, root->transform(), "Digit");
    // The clip is attached through Clips, not through PlayOnAppear as in the other captions, so do
    // not count on the digit fading just because the object appeared.
    LevelScene::Clips(*digit, {CaptionClips::CounterCaptionFadeOut()});
    LevelScene::Words(e, digit->transform(), "Text", "", 2.6f, Color::White());
    root->AddComponent<CounterCaption>();
    return root;
}

// The coin and the words stand 0.3 to either side of the root, so the pair is centred on the spot
// where the caption is placed. The +5 is fixed text, and nothing here ties it to the number of
// coins given.
GameObject* CoinCaption(Engine& e) {
    GameObject* root = e.CreateObject("CoinCaption");
    GameObject* rise = LevelScene::Object(e, root->transform(), "Rise");
    PlayOnAppear(*rise, DisplayClips::PointsCaptionRise());
    LevelScene::Picture(e, rise->transform(), "Coin", "Level/coin", {0.6f, 0.6f},
                        {-0.3f, 0.0f, 0.0f});
    LevelScene::Words(e, rise->transform(), "Text", "<b>+5</b>", 0.45f, {1.0f, 0.88f, 0.35f, 1.0f},
                      {0.3f, 0.0f, -0.01f});
    return root;
}

// It plays the same clip as the praise caption but has no Caption component, and the label
// pointers are dropped on return. Whoever fills in the words has to find both labels among the
// object's children.
GameObject* MonsterCaption(Engine& e) {
    GameObject* root = e.CreateObject("MonsterCaption");
    GameObject* words = LevelScene::Object(e, root->transform(), "Words");
    PlayOnAppear(*words, CaptionClips::Praise());
    const Lettering letters = Letters(e, *words, 0.7f);
    letters.face->SetGradient({1.0f, 0.85f, 1.0f, 1.0f}, {0.75f, 0.35f, 1.0f, 1.0f});
    return root;
}

}  // namespace

void GameController::RegisterTemplates(engine::Engine& engine) {
    engine::Templates& templates = engine.templates();
    // The templates are registered together, so the first name stands for the whole set, and a
    // second call changes nothing. A template added below needs no test of its own.
    if (templates.Has(kObjectiveChargerTemplate)) {
        return;
    }
    templates.Register(kObjectiveChargerTemplate, ObjectiveToken);
    templates.Register(kFinisherChargerTemplate, Spark);
    templates.Register(kThiefChargerTemplate, ThiefToken);
    // These names are plain strings, so a spawn call must spell them exactly the same way.
    templates.Register("Level/PointsCaption", PointsNumberCaption);
    templates.Register("Level/PraiseCaption", PraiseCaption);
    templates.Register("Level/CounterCaption", CountdownCaption);
    templates.Register("Level/CoinCaption", CoinCaption);
    templates.Register("Level/MonsterCaption", MonsterCaption);
}
