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
#include "meta/rewards/RewardPopupLook.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr float kUnit = MissionRewardsPopup::kUnit;
// An upright phone's screen, ten units high.
constexpr Vector2 kPopupSize{1080.0f, kUnit* MissionRewardsPopup::kHeightUnits};
// In the popup's units.
constexpr float kPresentSize = 2.7f;
constexpr float kPresentY = 0.35f;

}  // namespace

MissionRewardsPopup* BuildRewardsPopup(engine::Engine& e, engine::Transform& parent) {
    RegisterTemplates(e);
    engine::Engine::BuildScope scope(e);

    ui::RectTransform* blocker =
        RewardPopupLook::DimmingBlocker(e, parent, "MissionRewardsBlocker");

    ui::RectTransform* root = Widget(e, parent, "MissionRewardsPopup");
    root->Place({0.5f, 0.5f}, kPopupSize);
    auto* popup = root->gameObject().AddComponent<MissionRewardsPopup>();
    popup->rewardItemTemplate = kRewardItemTemplate;
    popup->raycastBlocker = &blocker->gameObject();

    popup->backgroundAnimation =
        RewardPopupLook::Rays(e, root->transform(), MissionArt::kRays, kPresentY, kUnit);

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

    popup->claimButton = RewardPopupLook::ClaimButton(e, root->transform(), kUnit);

    root->gameObject().SetActive(false);
    return popup;
}

}  // namespace MissionsLook
