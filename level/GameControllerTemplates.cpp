// The templates the level scene spawns over the board: objective tokens and captions.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"
#include "level/GameController.h"
#include "level/captions/CounterCaption.h"
#include "level/objectives/ObjectiveCharger.h"

namespace {

std::shared_ptr<const engine::AnimationClip> RiseClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("rise", 1.0f);
        made->AddTrack(engine::AnimatedProperty::PositionY, {{0.0f, 0.0f}, {1.0f, 0.6f}});
        made->AddTrack(engine::AnimatedProperty::ColorA,
                       {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
        return made;
    }();
    return clip;
}

engine::GameObject* Caption(engine::Engine& engine, const char* name, int fontSize) {
    engine::GameObject* root = engine.CreateObject(name);
    engine::GameObject* text = engine.CreateObject("text", &root->transform());
    text->AddComponent<engine::TextLabel>()->SetFontSize(fontSize);
    auto* animation = text->AddComponent<engine::Animation>();
    animation->AddClip(RiseClip());
    animation->SetPlayAutomatically(true);
    return root;
}

std::shared_ptr<const engine::AnimationClip> CounterFadeOutClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("counterCaptionFadeOut", 0.4f);
        made->AddTrack(engine::AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.4f, 0.0f}});
        return made;
    }();
    return clip;
}

}  // namespace

void GameController::RegisterTemplates(engine::Engine& engine) {
    engine::Templates& templates = engine.templates();
    if (templates.Has("Level/ObjectiveCharger")) {
        return;
    }
    templates.Register("Level/ObjectiveCharger", [](engine::Engine& e) {
        engine::GameObject* root = e.CreateObject("ObjectiveCharger");
        root->AddComponent<engine::SpriteRenderer>()->SetSprite("Level/objective_token");
        auto* charger = root->AddComponent<ObjectiveCharger>();
        auto* trail = root->AddComponent<engine::TrailRenderer>();
        trail->SetTime(0.25f);
        charger->trail = trail;
        return root;
    });
    templates.Register("Level/PointsCaption",
                       [](engine::Engine& e) { return Caption(e, "PointsCaption", 28); });
    templates.Register("Level/PraiseCaption",
                       [](engine::Engine& e) { return Caption(e, "PraiseCaption", 56); });
    templates.Register("Level/CounterCaption", [](engine::Engine& e) {
        engine::GameObject* root = e.CreateObject("CounterCaption");
        engine::GameObject* text = e.CreateObject("text", &root->transform());
        text->AddComponent<engine::TextLabel>()->SetFontSize(96);
        text->AddComponent<engine::Animation>()->AddClip(CounterFadeOutClip());
        root->AddComponent<CounterCaption>();
        return root;
    });
    templates.Register("Level/CoinCaption", [](engine::Engine& e) {
        engine::GameObject* root = Caption(e, "CoinCaption", 28);
        root->GetComponentInChildren<engine::TextLabel>()->SetText("+5");
        root->AddComponent<engine::SpriteRenderer>()->SetSprite("Level/coin");
        return root;
    });
}
