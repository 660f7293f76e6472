// The small builders the missions' looks share, and the templates they make copies of.
#include <vector>

#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionArt.h"
#include "meta/missions/MissionClips.h"
#include "meta/missions/MissionReward.h"
#include "meta/missions/MissionRewardIcon.h"
#include "meta/missions/MissionsLook.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;

// The count under a reward's picture, in the share of the picture's size it spreads over.
constexpr engine::Vector2 kCountMin{-0.35f, -0.05f};
// From -0.35 to 1.35 the count's box is 1.7 times as wide as the picture and 0.4 times as high, so
// a long count can overhang both sides evenly. On a 200 pixel item that is 340 by 80.
constexpr engine::Vector2 kCountMax{1.35f, 0.35f};
// A reward of the popup: its size in reference pixels, and its count's line height.
constexpr float kItemSize = 200.0f;
constexpr int kItemCountSize = 64;
constexpr int kIconCountSize = 46;
constexpr float kArrivalSize = 240.0f;

std::vector<std::string> RewardSprites() {
    return {MissionArt::kRewardSprites.begin(), MissionArt::kRewardSprites.end()};
}

// A reward icon hangs from the top of its row, as high as it is wide.
engine::GameObject* RewardIcon(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("RewardIcon");
    auto* rect = root->AddComponent<ui::RectTransform>();
    rect->SetPivot({0.5f, 1.0f});
    // With no size of its own the icon takes its width from its anchors, which
    // WindowMission::FillRewardRows sets to one slot of the row; the fitter below then derives the
    // height from that width.
    rect->SetSizeDelta({});
    auto* fitter = root->AddComponent<ui::AspectRatioFitter>();
    fitter->SetMode(ui::AspectRatioFitter::Mode::WidthControlsHeight);
    fitter->SetAspectRatio(1.0f);
    auto* icon = root->AddComponent<MissionRewardIcon>();
    // The picture and the count start without content; MissionRewardIcon::Show fills them in on
    // the copy.
    icon->picture = Picture(e, root->transform(), "Picture", "");
    ui::RectTransform* count = Widget(e, root->transform(), "Count");
    count->SetAnchors(kCountMin, kCountMax);
    count->SetSizeDelta({});
    // ShadowedLabel returns only the text, so the shadow comes back through this pointer; the icon
    // needs both, as Show writes the count to each.
    ui::Text* shadow = nullptr;
    icon->count = ShadowedLabel(e, *count, "", kIconCountSize, kCream, &shadow);
    icon->countShadow = shadow;
    return root;
}

// Unlike the icon, an item has a fixed size and is placed from its parent's middle, the point that
// the popup's row positions are measured from. The picture and the count sit in a container of
// their own, so that the popup's reward scale can be applied to them apart from the scale of the
// root.
engine::GameObject* RewardItem(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("MissionReward");
    root->AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kItemSize, kItemSize});
    auto* item = root->AddComponent<MissionReward>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->AddClip(MissionClips::RewardLand());
    item->animation = animation;
    // Only the name is kept here, so the burst's template has to be registered as well by the time
    // an item lands; RegisterTemplates registers them together.
    item->arrivalEffectTemplate = kArrivalTemplate;
    item->rewardSprites = RewardSprites();

    ui::RectTransform* container = Widget(e, root->transform(), "Container");
    container->Stretch();
    item->container = &container->gameObject();
    item->sprite = Picture(e, container->transform(), "Picture", "");
    ui::RectTransform* count = Widget(e, container->transform(), "Count");
    count->SetAnchors(kCountMin, kCountMax);
    count->SetSizeDelta({});
    ui::Text* shadow = nullptr;
    item->text = ShadowedLabel(e, *count, "", kItemCountSize, kCream, &shadow);
    item->textShadow = shadow;
    return root;
}

// The burst needs nothing from whoever makes a copy: its picture is fixed and its clip starts by
// itself. It also lets the pointer through, so it cannot block what it covers.
engine::GameObject* Arrival(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("RewardArrival");
    root->AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kArrivalSize, kArrivalSize});
    auto* picture = root->AddComponent<ui::Image>();
    picture->SetSprite(MissionArt::kArrival);
    picture->SetRaycastTarget(false);
    auto* animation = root->AddComponent<engine::Animation>();
    animation->AddClip(MissionClips::Arrival());
    animation->SetPlayAutomatically(true);
    return root;
}

}  // namespace

// Each name is bound to a function that builds the object, not to a finished object. The names
// must match those given to Instantiate, such as the popup's rewardItemTemplate.
void RegisterTemplates(engine::Engine& engine) {
    engine.templates().Register(kRewardIconTemplate, RewardIcon);
    engine.templates().Register(kRewardItemTemplate, RewardItem);
    engine.templates().Register(kArrivalTemplate, Arrival);
}

// Without a localization manager the text comes back unchanged, so a look can be built in a scene
// that has none.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

// The new rect is left at its defaults; the caller gives it a place with Stretch, Place or
// SetAnchors.
ui::RectTransform* Widget(engine::Engine& engine, engine::Transform& parent,
                          const std::string& name) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

ui::Image* Picture(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                   const std::string& sprite) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

// The text is shown as given: a caller that wants it in the display language passes it through
// Localized first.
ui::Text* Label(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                const std::string& text, int size, engine::Color colour) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    label->SetRaycastTarget(false);
    return label;
}

ui::Text* ShadowedLabel(engine::Engine& engine, ui::RectTransform& rect, const std::string& text,
                        int size, engine::Color colour, ui::Text** shadow) {
    // The shadow's distance grows with the letters: 2.76 pixels at size 46, 3.84 at size 64.
    const float offset = 0.06f * static_cast<float>(size);
    // Made before the text, so that it comes first among the children and lies under it.
    ui::Text* under = Label(engine, rect.transform(), "Shadow", text, size, kShadow);
    if (auto* underRect = under->gameObject().GetComponent<ui::RectTransform>()) {
        // Both corners move by the same amount, which shifts the shadow right and down without
        // changing its size.
        underRect->SetOffsets({offset, -offset}, {offset, -offset});
    }
    if (shadow != nullptr) {
        *shadow = under;
    }
    return Label(engine, rect.transform(), "Text", text, size, colour);
}

}  // namespace MissionsLook
