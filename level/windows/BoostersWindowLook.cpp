/*
 * Builds the boosters window in code and hands its parts to the WindowActivateBoosters component
 * through that component's fields. Build registers the icon templates, then makes a dimming
 * overlay and a container with six empty slots, and gives each of the two an Animation with an
 * opening and a closing clip. The starting state matches the first keys of the opening clips: a
 * clear overlay and a container of scale zero. Slots and root are left inactive, and nothing here
 * plays a clip or fills a slot.
 */
#include "level/windows/BoostersWindowLook.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/ScaleClip.h"
#include "level/windows/WindowActivateBoosters.h"
#include "meta/start/WindowPieces.h"

namespace BoostersWindowLook {

namespace {

namespace ui = engine::ui;
using engine::AnimatedProperty;
using engine::Vector2;
using WindowPieces::Picture;
using WindowPieces::Stretched;
using WindowPieces::Widget;

using Clip = std::shared_ptr<const engine::AnimationClip>;

// The row stands a little above the screen's middle, clear of the portrait powerup panel.
constexpr Vector2 kContainerAnchor{0.5f, 0.55f};
// Room for the widest row: three icons with their centres one step apart, each with a full step to
// itself.
constexpr Vector2 kContainerSize{3.0f * kIconStep, kIconSize};
// The sizes step down so that each layer leaves a rim of the one behind it: centred, the socket
// leaves 45 units of glow on each side, (300 - 210) / 2, and the booster 25 units of socket.
constexpr float kGlowSize = 300.0f;
constexpr float kSocketSize = 210.0f;
constexpr float kBoosterSize = 160.0f;

// The start window's pictures of the boosters.
constexpr std::array<const char*, 3> kBoosterPictures = {
    "Start/booster_moves", "Start/booster_liners", "Start/booster_bombs"};

Clip OverlayFadeIn() {
    // Made on the first call and shared from then on, which is fine because the clip is const; the
    // other three clips work the same way.
    static const Clip clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(
            WindowActivateBoosters::kOverlayFadeInClip, 0.3f);
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, 0.0f}, {0.3f, kDimming}});
        return made;
    }();
    return clip;
}

Clip OverlayFadeOut() {
    static const Clip clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(
            WindowActivateBoosters::kOverlayFadeOutClip, 0.4f);
        // Starts at kDimming, the value the fade-in ends on, so the darkness does not jump when
        // one follows the other.
        made->AddTrack(AnimatedProperty::ColorA, {{0.0f, kDimming}, {0.4f, 0.0f}});
        return made;
    }();
    return clip;
}

// Pops up from nothing past its size and settles, fully seen from the start.
Clip ContainerZoomIn() {
    static const Clip clip = [] {
        auto made = ScaleClip(WindowActivateBoosters::kContainerZoomInClip, 0.55f,
                              {{0.0f, 0.0f}, {0.3f, 1.12f}, {0.45f, 0.96f}, {0.55f, 1.0f}});
        // The closing clip leaves the group at alpha 0. This single key puts it back to 1, or a
        // window opened again would zoom in unseen.
        made->AddTrack(AnimatedProperty::GroupAlpha, {{0.0f, 1.0f}});
        return made;
    }();
    return clip;
}

// Swells a little as it fades, the sparks already on their way.
Clip ContainerFadeOut() {
    static const Clip clip = [] {
        auto made = ScaleClip(WindowActivateBoosters::kContainerFadeOutClip, 0.3f,
                              {{0.0f, 1.0f}, {0.3f, 1.15f}});
        made->AddTrack(AnimatedProperty::GroupAlpha, {{0.0f, 1.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

// Adds a new Animation at each call, so call it once for an object and pass all of its clips
// together.
engine::Animation* ClipsOn(engine::GameObject& object, std::initializer_list<Clip> clips) {
    auto* animation = object.AddComponent<engine::Animation>();
    for (const Clip& clip : clips) {
        animation->AddClip(clip);
    }
    return animation;
}

// One booster's icon: its picture on the start window's socket, in a glow.
engine::GameObject* Icon(engine::Engine& engine, int booster) {
    engine::GameObject* root = engine.CreateObject("BoosterIcon");
    root->AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kIconSize, kIconSize});
    Picture(engine, root->transform(), "Glow", "Level/glow", {kGlowSize, kGlowSize});
    Picture(engine, root->transform(), "Socket", "Start/booster_socket",
            {kSocketSize, kSocketSize});
    // The booster number is used as an index without a check and must be 0 to 2. It is also the
    // index of the template, so kIconTemplates and kBoosterPictures must keep the same order.
    Picture(engine, root->transform(), "Booster", kBoosterPictures[static_cast<size_t>(booster)],
            {kBoosterSize, kBoosterSize});
    return root;
}

engine::Ref<engine::GameObject> Slot(engine::Engine& engine, ui::RectTransform& container,
                                     const std::string& name, float x) {
    // x is measured from the middle of the container, so 0 is the centre of the row and negative
    // values lie to the left.
    ui::RectTransform* slot = Widget(engine, container.transform(), name, {0.5f, 0.5f},
                                     {kIconSize, kIconSize}, {x, 0.0f});
    slot->gameObject().SetActive(false);
    return &slot->gameObject();
}

}  // namespace

void RegisterTemplates(engine::Engine& engine) {
    for (size_t i = 0; i < kIconTemplates.size(); ++i) {
        // i is captured by value because the function is kept and may run after the loop has
        // ended.
        engine.templates().Register(
            kIconTemplates[i], [i](engine::Engine& e) { return Icon(e, static_cast<int>(i)); });
    }
}

engine::GameObject* Build(engine::Engine& engine, engine::Transform& parent) {
    RegisterTemplates(engine);
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = Stretched(engine, parent, "WindowActivateBoosters");
    auto& window = *root->gameObject().AddComponent<WindowActivateBoosters>();
    window.boosterIconTemplates = kIconTemplates;
    window.chargerTemplate = GameController::kFinisherChargerTemplate;

    // The dimming takes the pointer too, so nothing under it is pressed while the boosters
    // come in.
    ui::RectTransform* overlay = Stretched(engine, root->transform(), "Overlay");
    auto* dimming = overlay->gameObject().AddComponent<ui::Image>();
    dimming->SetSprite("UI/White");
    // Black with alpha 0; the overlay clips move only the alpha, so the colour set here is the
    // colour of the dimming.
    dimming->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    window.overlayAnimation = ClipsOn(overlay->gameObject(), {OverlayFadeIn(), OverlayFadeOut()});

    ui::RectTransform* container =
        Widget(engine, root->transform(), "Container", kContainerAnchor, kContainerSize);
    // The GroupAlpha tracks of the container's clips need this group; through it the icons fade
    // together.
    container->gameObject().AddComponent<ui::CanvasGroup>();
    // Same as the first key of the zoom-in, so the icons do not flash at full size before the clip
    // begins.
    container->transform().SetLocalScale(0.0f);
    window.containerAnimation =
        ClipsOn(container->gameObject(), {ContainerZoomIn(), ContainerFadeOut()});
    // Three layouts share the container: one icon at 0, two at half a step either side, three at a
    // full step either side and 0. The first digit is the number of icons, the second the place
    // from the left. Slots 1_1 and 3_2 lie on the same spot, so the layouts are alternatives.
    window.boosterIcon1_1 = Slot(engine, *container, "BoosterIcon1_1", 0.0f);
    window.boosterIcon2_1 = Slot(engine, *container, "BoosterIcon2_1", -kIconStep / 2.0f);
    window.boosterIcon2_2 = Slot(engine, *container, "BoosterIcon2_2", kIconStep / 2.0f);
    window.boosterIcon3_1 = Slot(engine, *container, "BoosterIcon3_1", -kIconStep);
    window.boosterIcon3_2 = Slot(engine, *container, "BoosterIcon3_2", 0.0f);
    window.boosterIcon3_3 = Slot(engine, *container, "BoosterIcon3_3", kIconStep);

    // Switched off last, once the component has all its fields, so whoever activates the window
    // finds it complete.
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

}  // namespace BoostersWindowLook
