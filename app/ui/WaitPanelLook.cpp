/*
 * Builds the wait panel as three nested widgets: a full-screen shade, a card and a spinner. The
 * root carries the fade clips that `WaitPanel` plays by name, while the spinner has an animation
 * of its own. The clips are made once and shared by every panel built here. The finished panel is
 * left switched off, so its run begins when the owner switches it on.
 */
#include <memory>

#include "app/ui/WaitPanel.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Both fades use this length, so a panel closed at once still shows for about 0.6 seconds.
constexpr float kFadeSeconds = 0.3f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kCardSize = 360.0f;
// A turning square of 200 reaches about 141 from its centre, which stays within the card's 180.
constexpr float kSpinnerSize = 200.0f;
constexpr float kPanelBorder = 48.0f;  // the panel picture's corners, kept as they are
const engine::Color kShade{0.0f, 0.0f, 0.0f, 0.35f};

// Two keys span the whole clip, so the alpha runs from `from` to `to` over its full length.
std::shared_ptr<const engine::AnimationClip> FadeClip(const std::string& name, float from,
                                                      float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name, kFadeSeconds);
    clip->AddTrack(engine::AnimatedProperty::GroupAlpha, {{0.0f, from}, {kFadeSeconds, to}});
    return clip;
}

// The spinner turns clockwise, once a second, for as long as the panel shows.
std::shared_ptr<const engine::AnimationClip> SpinClip() {
    // A full turn ends at the angle it began with, so the loop shows no jump.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("WaitPanelSpin", kSpinSeconds, true);
        made->AddTrack(engine::AnimatedProperty::Rotation, {{0.0f, 0.0f}, {kSpinSeconds, -360.0f}});
        return made;
    }();
    return clip;
}

engine::ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                                  engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<engine::ui::RectTransform>();
}

}  // namespace

WaitPanel* WaitPanel::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    engine::ui::RectTransform* root = Widget(engine, "WaitPanel", parent);
    root->Stretch();
    engine::GameObject& object = root->gameObject();
    // The shade catches the pointer: nothing behind can be pressed while the panel waits.
    auto* shade = object.AddComponent<engine::ui::Image>();
    shade->SetSprite("UI/White");
    shade->SetColor(kShade);
    // The fade clips drive this group's alpha, so shade, card and spinner fade together and
    // `kShade` keeps its own 0.35.
    object.AddComponent<engine::ui::CanvasGroup>();
    auto* animation = object.AddComponent<engine::Animation>();
    static const auto in = FadeClip(kInClip, 0.0f, 1.0f);
    static const auto out = FadeClip(kOutClip, 1.0f, 0.0f);
    animation->AddClip(in);
    animation->AddClip(out);

    engine::ui::RectTransform* card = Widget(engine, "Card", root->transform());
    card->Place({0.5f, 0.5f}, {kCardSize, kCardSize});
    auto* cardImage = card->gameObject().AddComponent<engine::ui::Image>();
    cardImage->SetSprite("UI/Panel");
    cardImage->SetType(engine::ui::Image::Type::Sliced);
    // With 48 kept at each edge, the middle 360 - 96 = 264 units stretch.
    cardImage->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    engine::ui::RectTransform* spinner = Widget(engine, "Spinner", card->transform());
    spinner->Place({0.5f, 0.5f}, {kSpinnerSize, kSpinnerSize});
    auto* spinnerImage = spinner->gameObject().AddComponent<engine::ui::Image>();
    spinnerImage->SetSprite("UI/Spinner");
    spinnerImage->SetRaycastTarget(false);
    // Kept apart from the root's animation, so starting a fade there does not disturb the turning.
    auto* spin = spinner->gameObject().AddComponent<engine::Animation>();
    spin->AddClip(SpinClip());
    spin->SetPlayAutomatically(true);

    auto* panel = object.AddComponent<WaitPanel>();
    // Must be set before the panel is switched on, because `OnEnable` plays the in-clip through
    // it.
    panel->myAnimation = animation;
    object.SetActive(false);
    return panel;
}
