/*
 * Puts scene objects together from engine components and hands back raw pointers for the caller to
 * wire up further. The calls build on each other: Picture goes through Object and PictureOn, Words
 * through Object, and Label through Widget, so a change to how a child is made or placed reaches
 * the helpers above it. No state is kept between calls, and nothing here switches an object off.
 */
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelSceneParts.h"

namespace LevelScene {

namespace {

// Texts are written at this font size and scaled to their height, so that one size of
// picture serves every line: a label's line is its font size over 96 world units high at
// scale 1.
constexpr int kFontSize = 64;
constexpr float kUnitsPerFontPixel = 1.0f / 96.0f;

}  // namespace

engine::GameObject* Object(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, engine::Vector3 local) {
    engine::GameObject* object = engine.CreateObject(name, &parent);
    object->transform().SetLocalPosition(local);
    return object;
}

engine::SpriteRenderer* Picture(engine::Engine& engine, engine::Transform& parent,
                                const std::string& name, const std::string& sprite,
                                engine::Vector2 size, engine::Vector3 local) {
    return PictureOn(*Object(engine, parent, name, local), sprite, size);
}

engine::SpriteRenderer* PictureOn(engine::GameObject& object, const std::string& sprite,
                                  engine::Vector2 size) {
    auto* picture = object.AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(sprite);
    // The size goes to the renderer and not to the transform, so the object's scale stays free for
    // clips and its children are not stretched.
    picture->SetSize(size);
    return picture;
}

engine::Animation* Clips(
    engine::GameObject& object,
    std::initializer_list<std::shared_ptr<const engine::AnimationClip>> clips) {
    auto* animation = object.AddComponent<engine::Animation>();
    for (const auto& clip : clips) {
        animation->AddClip(clip);
    }
    return animation;
}

engine::Animation* PlayOnAppear(engine::GameObject& object,
                                std::shared_ptr<const engine::AnimationClip> clip) {
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(std::move(clip));
    // This is the difference from Clips, which leaves the component's own setting as it is.
    animation->SetPlayAutomatically(true);
    return animation;
}

engine::TextLabel* Words(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                         const std::string& text, float height, engine::Color colour,
                         engine::Vector3 local) {
    engine::GameObject* object = Object(engine, parent, name, local);
    // At scale 1 a line is 64 / 96 = 0.667 units high, so a height of 0.045 gives a scale of
    // 0.0675. The scale is on the text's own object and would shrink anything parented to it.
    object->transform().SetLocalScale(height /
                                      (static_cast<float>(kFontSize) * kUnitsPerFontPixel));
    auto* label = object->AddComponent<engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(kFontSize);
    label->SetColor(colour);
    return label;
}

engine::ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                                  const std::string& name) {
    return engine.CreateObject(name, &parent)->AddComponent<engine::ui::RectTransform>();
}

engine::ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& text, int size, engine::Color colour) {
    engine::ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    // The text covers its whole parent, so as a pointer target it would lie over a button it
    // labels.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace LevelScene
