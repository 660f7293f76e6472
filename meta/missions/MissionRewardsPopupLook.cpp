// The mission rewards popup: a dimming blocker over the whole screen, and the popup itself,
// ten units high (MissionRewardsPopup::kUnit each): the rays behind the present, the present at
// the middle, and the claim button under the row the rewards fly out to.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionArt.h"
#include "meta/missions/MissionClips.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "meta/missions/MissionsLook.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr float kUnit = MissionRewardsPopup::kUnit;
// An upright phone's screen, ten units high.
constexpr Vector2 kPopupSize{1080.0f, kUnit* MissionRewardsPopup::kHeightUnits};
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// In the popup's units.
constexpr float kRaysSize = 7.0f;
constexpr float kPresentSize = 2.7f;
constexpr float kPresentY = 0.35f;
constexpr Vector2 kClaimSize{2.2f, 0.75f};
constexpr float kClaimY = -2.65f;
constexpr int kClaimFont = 64;

}  // namespace

MissionRewardsPopup* BuildRewardsPopup(engine::Engine& e, engine::Transform& parent) {
    RegisterTemplates(e);
    engine::Engine::BuildScope scope(e);

    ui::RectTransform* blocker = Widget(e, parent, "MissionRewardsBlocker");
    blocker->Stretch();
    auto* dim = blocker->gameObject().AddComponent<ui::Image>();
    dim->SetSprite("UI/White");
    dim->SetColor(kDim);
    blocker->gameObject().SetActive(false);

    ui::RectTransform* root = Widget(e, parent, "MissionRewardsPopup");
    root->Place({0.5f, 0.5f}, kPopupSize);
    auto* popup = root->gameObject().AddComponent<MissionRewardsPopup>();
    popup->rewardItemTemplate = kRewardItemTemplate;
    popup->raycastBlocker = &blocker->gameObject();

    ui::RectTransform* rays = Widget(e, root->transform(), "Background");
    rays->Place({0.5f, 0.5f}, {kRaysSize * kUnit, kRaysSize * kUnit}, {0.0f, kPresentY * kUnit});
    auto* raysPicture = rays->gameObject().AddComponent<ui::Image>();
    raysPicture->SetSprite(MissionArt::kRays);
    raysPicture->SetRaycastTarget(false);
    raysPicture->SetAlpha(0.0f);
    auto* background = rays->gameObject().AddComponent<engine::Animation>();
    background->AddClip(MissionClips::BackgroundShow());
    background->AddClip(MissionClips::BackgroundHide());
    popup->backgroundAnimation = background;

    ui::RectTransform* container = Widget(e, root->transform(), "Presents");
    container->Place({0.5f, 0.5f}, {kPresentSize * kUnit, kPresentSize * kUnit},
                     {0.0f, kPresentY * kUnit});
    auto* present = container->gameObject().AddComponent<engine::Animation>();
    present->AddClip(MissionClips::PresentShow());
    present->AddClip(MissionClips::PresentHide());
    popup->presentAnimation = present;
    popup->presentContainer = &container->gameObject();
    for (size_t i = 0; i < popup->presents.size(); ++i) {
        ui::Image* picture = Picture(e, container->transform(), "Present" + std::to_string(i + 1),
                                     MissionArt::kPresents[i]);
        popup->presents[i] = &picture->gameObject();
    }
    container->gameObject().SetActive(false);

    ui::RectTransform* claim = Widget(e, root->transform(), "Claim");
    claim->Place({0.5f, 0.5f}, {kClaimSize.x * kUnit, kClaimSize.y * kUnit},
                 {0.0f, kClaimY * kUnit});
    auto* claimPicture = claim->gameObject().AddComponent<ui::Image>();
    claimPicture->SetSprite("UI/ButtonGreen");
    claimPicture->SetRaycastTarget(false);
    Label(e, claim->transform(), "Label", "<b>" + Localized("Claim") + "</b>", kClaimFont,
          engine::Color::White());
    popup->claimButton = &claim->gameObject();
    claim->gameObject().SetActive(false);

    root->gameObject().SetActive(false);
    return popup;
}

}  // namespace MissionsLook
