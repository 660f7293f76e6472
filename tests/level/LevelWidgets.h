/*
 * Gives widget tests ready-made objects without loading the level scene. The Make functions create
 * a root, add the widget, hang its parts below it and fill in its references, sharing the small
 * helpers for children, animations, buttons and closed windows. They hand back plain pointers to
 * objects living in the engine passed in, so a test must not use them after that engine is gone.
 * WidgetScene supplies such an engine together with recorded sound, and TipOnScreen replaces the
 * shared tutorial view for as long as it lives.
 */
#pragma once

// Small hand-built objects of the level's display for the widgets' tests: each builder makes
// what the scene assembly would, with the widget's references set and the clips it plays.
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/PointerArea.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/buttons/ButtonClips.h"
#include "level/buttons/LevelPressGate.h"
#include "level/buttons/MenuButton.h"
#include "level/buttons/PowerupButton.h"
#include "level/display/DisplayClips.h"
#include "level/display/MovesPanel.h"
#include "level/objectives/Objective.h"
#include "level/objectives/ObjectiveClips.h"
#include "level/objectives/ObjectiveIcons.h"
#include "level/windows/WindowBuyPowerupsNew.h"

namespace level_widgets {

// Hands the parent's transform to the creation itself, so the object hangs in its place from the
// start. Siblings are made in the order of the calls, which matters where a widget looks for the
// first child with some component.
inline engine::GameObject* Child(engine::Engine& engine, engine::GameObject& parent,
                                 const std::string& name) {
    return engine.CreateObject(name, &parent.transform());
}

// Adds a new Animation on each call, so use it once for an object and add further clips through
// the pointer it returns.
inline engine::Animation* AnimationWith(engine::GameObject& object,
                                        std::shared_ptr<const engine::AnimationClip> clip) {
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(std::move(clip));
    return animation;
}

// An objective slot: the icons under one holder (each a sprite named after its kind), the
// glow with its cover sprite, the four counters with their texts and the tick.
inline Objective* MakeObjective(engine::Engine& engine) {
    // Opened before the first object is made and held until the function returns, so the
    // references below are filled in while the scope is still open. The other Make functions do
    // the same.
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject("Objective");
    auto* slot = root->AddComponent<Objective>();

    engine::GameObject* icons = Child(engine, *root, "icons");
    // The bump clip sits on the holder, so the icons below it move together, whichever one is
    // showing.
    slot->iconAnimation = AnimationWith(*icons, ObjectiveClips::Bump());
    int n = 0;
    // Of yields pointers to the slot's own icon references, so assigning through them fills in the
    // slot. The order it lists them in decides the numbers.
    for (auto* icon : ObjectiveIcons::Of(*slot)) {
        engine::GameObject* object = Child(engine, *icons, "icon" + std::to_string(n));
        object->AddComponent<engine::SpriteRenderer>()->SetSprite("Objectives/" +
                                                                  std::to_string(n));
        // Spreads the icons out so that a test can tell them apart by position: number 3 is called
        // "icon3", shows "Objectives/3" and stands at x 0.3.
        object->transform().SetLocalPosition({0.1f * static_cast<float>(n), 0.0f, 0.0f});
        *icon = object;
        ++n;
    }
    // Has to follow the loop, which is what sets iconMonster; before it there is no object to ask.
    slot->iconMonsterSprite = slot->iconMonster->GetComponent<engine::SpriteRenderer>();

    engine::GameObject* glow = Child(engine, *root, "glow");
    slot->glowAnimation = AnimationWith(*glow, ObjectiveClips::Glow());
    // No reference in the slot is set for the cover; it is reachable only as a child of the glow.
    Child(engine, *glow, "cover")->AddComponent<engine::SpriteRenderer>();

    // Takes the slot's reference itself, so the assignment lands in the widget. A null text means
    // that the counter gets no label here and its contents are added by the caller.
    auto counter = [&](const char* name, engine::Ref<engine::GameObject>& object,
                       engine::Ref<engine::TextLabel>* text) {
        object = Child(engine, *root, name);
        if (text != nullptr) {
            *text = Child(engine, *object, "text")->AddComponent<engine::TextLabel>();
        }
    };
    counter("labelPoints", slot->labelPoints, &slot->labelPointsText);
    counter("counterNormal", slot->counterNormal, &slot->counterNormalText);
    counter("counterPoints", slot->counterPoints, nullptr);
    // This counter shows its progress as a sprite and not as a text, and the sprite needs the
    // counter object made on the line above.
    slot->counterPointsProgress =
        Child(engine, *slot->counterPoints, "fill")->AddComponent<engine::SpriteRenderer>();
    counter("counterGreenTiles", slot->counterGreenTiles, nullptr);
    // The fraction's background comes first: it plays the two "gtcCounterBg" clips.
    engine::GameObject* background = Child(engine, *slot->counterGreenTiles, "background");
    // The second clip joins the first on the same Animation, so the background can play either of
    // them.
    AnimationWith(*background, ObjectiveClips::GreenTilesCounterBg())
        ->AddClip(ObjectiveClips::GreenTilesCounterBgBack());
    slot->counterGreenTilesText =
        Child(engine, *slot->counterGreenTiles, "text")->AddComponent<engine::TextLabel>();
    slot->passedTick = Child(engine, *root, "tick");
    AnimationWith(*slot->passedTick, ObjectiveClips::Tick());
    return slot;
}

// A world button's object: a pointer area of `size` at `at`.
inline engine::GameObject* ButtonObject(engine::Engine& engine, const std::string& name,
                                        engine::Vector2 at, engine::Vector2 size = {1.0f, 1.0f}) {
    engine::GameObject* object = engine.CreateObject(name);
    // The position is local, which for an object made without a parent is its place in the world.
    object->transform().SetLocalPosition(engine::Vector3(at, 0.0f));
    object->AddComponent<engine::PointerArea>()->SetSize(size);
    return object;
}

// Made without a parent and switched off at once, so a test sees it become active exactly when the
// widget opens it, whatever happens to the button's own object.
inline engine::GameObject* ClosedWindow(engine::Engine& engine, const std::string& name) {
    engine::GameObject* window = engine.CreateObject(name);
    window->SetActive(false);
    return window;
}

inline MovesPanel* MakeMovesPanel(engine::Engine& engine, engine::Vector2 at) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = ButtonObject(engine, "Moves", at);
    auto* panel = object->AddComponent<MovesPanel>();
    panel->text = Child(engine, *object, "text")->AddComponent<engine::TextLabel>();
    // The pulse plays on the panel's root, so the text below it moves along.
    panel->animation = AnimationWith(*object, DisplayClips::MovesPulse());
    panel->getMoreMovesWindow = ClosedWindow(engine, "WindowGetMoreMoves");
    return panel;
}

inline MenuButton* MakeMenuButton(engine::Engine& engine, engine::Vector2 at) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = ButtonObject(engine, "Menu", at);
    auto* button = object->AddComponent<MenuButton>();
    // The sprite has a child of its own, apart from the root that holds the pointer area and the
    // refusal clip.
    button->spriteContainer = Child(engine, *object, "sprite");
    button->animation = AnimationWith(*object, ButtonClips::MenuRefuse());
    button->settingsWindow = ClosedWindow(engine, "WindowSettings");
    return button;
}

// The id also goes into the object's name, so id 2 gives "Powerup2" and several buttons can stand
// in one scene.
inline PowerupButton* MakePowerupButton(engine::Engine& engine, int id, engine::Vector2 at) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = ButtonObject(engine, "Powerup" + std::to_string(id), at);
    auto* button = object->AddComponent<PowerupButton>();
    button->id = id;
    button->counterText = Child(engine, *object, "count")->AddComponent<engine::TextLabel>();
    button->counterBg = Child(engine, *object, "countBg")->AddComponent<engine::SpriteRenderer>();
    button->counterPlus = Child(engine, *object, "plus")->AddComponent<engine::SpriteRenderer>();
    button->marker = Child(engine, *object, "marker");
    // Starts hidden, as for a button not yet selected, so a test can see selection switch it on.
    button->marker->SetActive(false);
    button->icon = Child(engine, *object, "icon");
    button->lockObject = Child(engine, *object, "lock");
    // Uses the icon made two lines above: the reminder plays on the icon and leaves the button's
    // root still.
    button->reminderAnimation = AnimationWith(*button->icon, ButtonClips::PowerupReminder());
    engine::GameObject* window = ClosedWindow(engine, "WindowBuyPowerupsNew");
    window->AddComponent<WindowBuyPowerupsNew>();
    // The button refers to the window's object; the WindowBuyPowerupsNew component is found
    // through it.
    button->buyPowerupsWindow = window;
    return button;
}

// The clips the widgets play, each named after its slot, so the recorder can tell them.
inline void GiveWidgetSounds(SoundManager& sound) {
    using Slot = engine::AudioClipHandle SoundManager::*;
    // Pairs a pointer to a SoundManager member with the name the recorder will report. A widget
    // that plays another slot needs a row here before a test can recognise its clip.
    const std::pair<Slot, const char*> slots[] = {
        {&SoundManager::uiButton, "uiButton"},
        {&SoundManager::selectPowerup, "selectPowerup"},
        {&SoundManager::objectiveCharger, "objectiveCharger"},
        {&SoundManager::finisherCharger, "finisherCharger"},
        {&SoundManager::starApear, "starApear"},
    };
    for (const auto& [slot, name] : slots) {
        sound.*slot = engine::AudioClip::Create(name, 0.1f);
    }
}

// A headless engine with a sound manager whose clips are the widgets', sound on, and a
// recorder of what played; for widgets that need no level around them.
class WidgetScene {
public:
    WidgetScene() {
        // The runner is already constructed at this point, being a member, so its engine can take
        // the sound manager.
        sound = SoundManager::CreateObject(runner.engine())->GetComponent<SoundManager>();
        sound->switches = {[] { return true; }, [] { return true; }};
        GiveWidgetSounds(*sound);
    }

    engine::Engine& engine() { return runner.engine(); }
    // Clip names played since the last call, oldest first.
    std::vector<std::string> TakePlayedClips() {
        // The names are copied out before the recorder is cleared, so each call reports just what
        // was played since the one before.
        std::vector<std::string> played = recorder->PlayedClips();
        recorder->Clear();
        return played;
    }

    // Declared before the runner on purpose: members are built in this order and destroyed in
    // reverse, so the recorder is there before the engine starts and until after it has gone.
    engine::ScopedAudioRecorder recorder;
    engine::HeadlessRunner runner;
    SoundManager* sound = nullptr;
};

// Puts a tutorial tip on screen for the buttons while it lives, locking the powerups the tip
// does not name.
class TipOnScreen {
public:
    // With 2, powerupLocked answers false for id 2 and true for id 1. The default of 0 matches no
    // button numbered from one, so it locks them all. The id is captured by value because the
    // function outlives this constructor.
    explicit TipOnScreen(int enabledPowerup = 0) {
        LevelPressGate::tutorialView.tipShown = [] { return true; };
        LevelPressGate::tutorialView.powerupLocked = [enabledPowerup](int id) {
            return id != enabledPowerup;
        };
    }
    // A copy would clear the shared view when destroyed, while the original was still meant to
    // show its tip.
    TipOnScreen(const TipOnScreen&) = delete;
    TipOnScreen& operator=(const TipOnScreen&) = delete;
    // Resets the view to its default and not to what it held before, so two of these must not
    // overlap.
    ~TipOnScreen() { LevelPressGate::tutorialView = {}; }
};

}  // namespace level_widgets
