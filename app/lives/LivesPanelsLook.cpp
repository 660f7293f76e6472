// The lives and coins counters as the player sees them: a dark rounded plate with the heart or
// the coin at its left end, the count on it and the plus at its right end; the strip over open
// windows holds both counters and the shop bag. The map and the check scenes build the
// counters, every scene with windows builds the strip.
#include <memory>
#include <string>

#include "app/lives/CoinsPanel.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/LivesCountdown.h"
#include "app/lives/LivesLookParts.h"
#include "app/lives/LivesPanel.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using LivesLook::Label;
using LivesLook::Picture;
using LivesLook::Widget;

constexpr float kPlateBorder = 30.0f;  // the plate picture's rounded corners
// Where the strip over open windows shows the same counts on a phone held upright, so that
// the counters seem to light up when a window opens.
constexpr Vector2 kCounterSize{345.0f, 86.0f};
constexpr Vector2 kLivesInset{266.0f, -60.0f};   // the lives counter's middle from its corner
constexpr Vector2 kCoinsInset{-368.0f, -60.0f};  // the coins counter's
constexpr int kCountFont = 52;
constexpr int kTimerFont = 40;
// How far above its place the strip starts as it slides in, in reference pixels.
constexpr float kStripRise = 220.0f;
constexpr float kStripShowSeconds = 0.3f;
constexpr float kStripHideSeconds = 0.25f;

// A part of `parent` between the fractions of its rectangle.
ui::RectTransform* Area(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        Vector2 min, Vector2 max) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({});
    return rect;
}

// The dark rounded plate a count stands on.
void Plate(ui::RectTransform& rect) {
    auto* plate = rect.gameObject().AddComponent<ui::Image>();
    plate->SetSprite("UI/Notice");
    plate->SetType(ui::Image::Type::Sliced);
    plate->SetBorder({kPlateBorder, kPlateBorder, kPlateBorder, kPlateBorder});
}

// An icon filling a part of `parent`; returns its object.
engine::GameObject& Icon(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                         const std::string& sprite, Vector2 min, Vector2 max) {
    ui::RectTransform* area = Area(engine, parent, name, min, max);
    Picture(engine, area->transform(), "Picture", sprite)
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    return area->gameObject();
}

// A counter plate at the top left (`left`) or top right of `parent` that the player taps.
ui::RectTransform* Counter(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name, bool left) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Place({left ? 0.0f : 1.0f, 1.0f}, kCounterSize, left ? kLivesInset : kCoinsInset);
    Plate(*rect);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    // The panels click for the taps they take.
    button->SetSilent(true);
    return rect;
}

std::shared_ptr<const engine::AnimationClip> StripShow() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made =
            std::make_shared<engine::AnimationClip>(LivesCoinsPanel::kShowClip, kStripShowSeconds);
        made->AddTrack(engine::AnimatedProperty::AnchoredPositionY,
                       {{0.0f, kStripRise}, {kStripShowSeconds, 0.0f}});
        made->AddTrack(engine::AnimatedProperty::GroupAlpha,
                       {{0.0f, 0.0f}, {kStripShowSeconds * 0.5f, 1.0f}});
        return made;
    }();
    return clip;
}

std::shared_ptr<const engine::AnimationClip> StripHide() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made =
            std::make_shared<engine::AnimationClip>(LivesCoinsPanel::kHideClip, kStripHideSeconds);
        made->AddTrack(engine::AnimatedProperty::AnchoredPositionY,
                       {{0.0f, 0.0f}, {kStripHideSeconds, kStripRise}});
        made->AddTrack(engine::AnimatedProperty::GroupAlpha,
                       {{0.0f, 1.0f}, {kStripHideSeconds, 0.0f}});
        return made;
    }();
    return clip;
}

}  // namespace

LivesPanel* LivesPanel::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* rect = Counter(engine, parent, "LivesPanel", true);
    auto* panel = rect->gameObject().AddComponent<LivesPanel>();
    rect->gameObject().GetComponent<ui::Button>()->onClick().Add([panel] { panel->AddClicked(); },
                                                                 panel);
    // The heart stands out over the plate's left end, its count written on it.
    ui::RectTransform* heart =
        Area(engine, rect->transform(), "Heart", {-0.12f, -0.2f}, {0.3f, 1.2f});
    Picture(engine, heart->transform(), "Picture", "UI/IconHeart")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    panel->counter =
        Label(engine, heart->transform(), "Counter", "5", kCountFont, engine::Color::White());
    panel->infinityImage = &Icon(engine, rect->transform(), "Infinity", "UI/IconInfinity",
                                 {-0.08f, 0.0f}, {0.26f, 1.0f});
    ui::RectTransform* timer = Area(engine, rect->transform(), "Timer", {0.3f, 0.0f}, {0.8f, 1.0f});
    panel->timer = Label(engine, timer->transform(), "Text", LivesCountdown::kFull, kTimerFont,
                         LivesLook::kCream);
    panel->plusImage =
        &Icon(engine, rect->transform(), "Plus", "UI/IconPlus", {0.8f, 0.08f}, {1.0f, 0.92f});
    panel->infinityImage->SetActive(false);
    panel->plusImage->SetActive(false);
    return panel;
}

CoinsPanel* CoinsPanel::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* rect = Counter(engine, parent, "CoinsPanel", false);
    auto* panel = rect->gameObject().AddComponent<CoinsPanel>();
    rect->gameObject().GetComponent<ui::Button>()->onClick().Add([panel] { panel->AddClicked(); },
                                                                 panel);
    Icon(engine, rect->transform(), "Coin", "UI/IconCoin", {-0.1f, -0.1f}, {0.26f, 1.1f});
    ui::RectTransform* count =
        Area(engine, rect->transform(), "Count", {0.26f, 0.0f}, {0.8f, 1.0f});
    panel->coinsText =
        Label(engine, count->transform(), "Text", "0", kCountFont, engine::Color::White());
    Icon(engine, rect->transform(), "Plus", "UI/IconPlus", {0.8f, 0.08f}, {1.0f, 0.92f});
    return panel;
}

LivesCoinsPanel* LivesCoinsPanel::CreateObject(engine::Engine& engine, engine::Transform& parent,
                                               UIOverlay& overlay) {
    engine::Engine::BuildScope scope(engine);
    // Across the top of the screen; its bottom edge is the strip's layout.
    ui::RectTransform* rect =
        Area(engine, parent, "LivesCoinsPanel", {0.03f, kPortraitAnchorY}, {0.97f, 1.0f});
    engine::GameObject& object = rect->gameObject();
    object.AddComponent<ui::CanvasGroup>();
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(StripShow());
    animation->AddClip(StripHide());
    auto* panel = object.AddComponent<LivesCoinsPanel>();
    panel->myAnimation = animation;

    ui::RectTransform* lives =
        Area(engine, rect->transform(), "Lives", {0.06f, 0.14f}, {0.4f, 0.86f});
    Plate(*lives);
    Icon(engine, lives->transform(), "Heart", "UI/IconHeart", {-0.16f, -0.25f}, {0.3f, 1.25f});
    panel->infinityImage = &Icon(engine, lives->transform(), "Infinity", "UI/IconInfinity",
                                 {0.3f, -0.1f}, {0.9f, 1.1f});
    ui::RectTransform* livesCount =
        Area(engine, lives->transform(), "Count", {0.3f, 0.0f}, {0.9f, 1.0f});
    panel->livesText =
        Label(engine, livesCount->transform(), "Text", "", kCountFont, engine::Color::White());

    ui::RectTransform* coins =
        Area(engine, rect->transform(), "Coins", {0.5f, 0.14f}, {0.84f, 0.86f});
    Plate(*coins);
    Icon(engine, coins->transform(), "Coin", "UI/IconCoin", {-0.16f, -0.25f}, {0.3f, 1.25f});
    ui::RectTransform* coinsCount =
        Area(engine, coins->transform(), "Count", {0.3f, 0.0f}, {0.9f, 1.0f});
    panel->coinsText =
        Label(engine, coinsCount->transform(), "Text", "", kCountFont, engine::Color::White());

    // The overlay's own shop button: it closes the open windows and opens the shop in their
    // place, and clicks itself.
    ui::RectTransform* shop = Area(engine, rect->transform(), "Shop", {0.87f, 0.0f}, {1.0f, 1.0f});
    auto* bag = shop->gameObject().AddComponent<ui::Image>();
    bag->SetSprite("UI/IconShop");
    bag->SetPreserveAspect(true);
    auto* button = shop->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->SetSilent(true);
    engine::Ref<UIOverlay> owner(&overlay);
    button->onClick().Add(
        [owner] {
            if (UIOverlay* shown = owner.get()) {
                shown->ShowShopWindow();
            }
        },
        panel);

    panel->infinityImage->SetActive(false);
    overlay.livesCoinsPanel = &object;
    object.SetActive(false);
    return panel;
}
