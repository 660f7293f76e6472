/*
 * Builds the parts that the reward popups have in common and hands back the one pointer a popup
 * needs to drive each. The blocker and the claim button start switched off and wait to be
 * activated, while the rays stay active but transparent. Positions and sizes for the rays and the
 * button arrive in units and are multiplied by `unit` here, before they reach the widgets.
 */
#include "meta/rewards/RewardPopupLook.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionClips.h"
#include "meta/missions/MissionsLook.h"

namespace RewardPopupLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// In the popup's units.
constexpr float kRaysSize = 7.0f;
// With 192 pixels to a unit the button is 422.4 by 144 pixels, its place 508.8 below the popup's
// middle.
constexpr Vector2 kClaimSize{2.2f, 0.75f};
constexpr float kClaimY = -2.65f;
constexpr int kClaimFont = 64;

}  // namespace

ui::RectTransform* DimmingBlocker(engine::Engine& e, engine::Transform& parent,
                                  const std::string& name) {
    ui::RectTransform* blocker = MissionsLook::Widget(e, parent, name);
    blocker->Stretch();
    auto* dim = blocker->gameObject().AddComponent<ui::Image>();
    dim->SetSprite("UI/White");
    // Black at 0.55 leaves 45 percent of the brightness behind it.
    dim->SetColor(kDim);
    blocker->gameObject().SetActive(false);
    return blocker;
}

engine::Animation* Rays(engine::Engine& e, engine::Transform& popup, const std::string& sprite,
                        float y, float unit) {
    ui::RectTransform* rays = MissionsLook::Widget(e, popup, "Background");
    rays->Place({0.5f, 0.5f}, {kRaysSize * unit, kRaysSize * unit}, {0.0f, y * unit});
    auto* raysPicture = rays->gameObject().AddComponent<ui::Image>();
    raysPicture->SetSprite(sprite);
    raysPicture->SetRaycastTarget(false);
    // Hidden by alpha and not by switching the object off, so its animation can play straight
    // away.
    raysPicture->SetAlpha(0.0f);
    auto* background = rays->gameObject().AddComponent<engine::Animation>();
    background->AddClip(MissionClips::BackgroundShow());
    background->AddClip(MissionClips::BackgroundHide());
    return background;
}

engine::GameObject* ClaimButton(engine::Engine& e, engine::Transform& popup, float unit) {
    ui::RectTransform* claim = MissionsLook::Widget(e, popup, "Claim");
    claim->Place({0.5f, 0.5f}, {kClaimSize.x * unit, kClaimSize.y * unit}, {0.0f, kClaimY * unit});
    auto* claimPicture = claim->gameObject().AddComponent<ui::Image>();
    claimPicture->SetSprite("UI/ButtonGreen");
    // There is no button component here: the picture lets the pointer through to the blocker
    // behind it.
    claimPicture->SetRaycastTarget(false);
    MissionsLook::Label(e, claim->transform(), "Label",
                        "<b>" + MissionsLook::Localized("Claim") + "</b>", kClaimFont,
                        engine::Color::White());
    claim->gameObject().SetActive(false);
    return &claim->gameObject();
}

}  // namespace RewardPopupLook
