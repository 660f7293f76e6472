// The pushed rewards' popup: a dimming blocker over the whole screen, and the popup itself, ten
// units high (NotificationRewardPopup::kUnit each): the rays behind the chest, the chest at the
// middle, and the claim button under the row the rewards fly out to. It shares its clips and
// its lettering with the missions' rewards popup, its sibling in the level.
#include "meta/notifications/NotificationRewardsLook.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionClips.h"
#include "meta/missions/MissionsLook.h"
#include "meta/notifications/NotificationReward.h"
#include "meta/notifications/NotificationRewardPopup.h"

namespace NotificationRewardsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using MissionsLook::Label;
using MissionsLook::Picture;
using MissionsLook::Widget;

constexpr float kUnit = NotificationRewardPopup::kUnit;
// An upright phone's screen, ten units high.
constexpr Vector2 kPopupSize{1080.0f, kUnit* NotificationRewardPopup::kHeightUnits};
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
// In the popup's units.
constexpr float kRaysSize = 7.0f;
// The chest stands above the row, so that the rewards come out of its lock and land clear of it.
constexpr float kChestSize = 2.6f;
constexpr float kChestY = 0.75f;
constexpr Vector2 kClaimSize{2.2f, 0.75f};
constexpr float kClaimY = -2.65f;
constexpr int kClaimFont = 64;
// A reward: its size in reference pixels, its count's line height, and the share of the
// picture's size the count spreads over.
constexpr float kItemSize = 240.0f;
constexpr int kItemCountSize = 72;
constexpr Vector2 kCountMin{-0.35f, -0.05f};
constexpr Vector2 kCountMax{1.35f, 0.35f};

engine::GameObject* RewardItem(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("NotificationReward");
    root->AddComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {kItemSize, kItemSize});
    auto* item = root->AddComponent<NotificationReward>();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->AddClip(MissionClips::RewardLand());
    item->animation = animation;
    item->rewardSprites = {kRewardSprites.begin(), kRewardSprites.end()};
    item->sprite = Picture(e, root->transform(), "Picture", "");
    ui::RectTransform* count = Widget(e, root->transform(), "Count");
    count->SetAnchors(kCountMin, kCountMax);
    count->SetSizeDelta({});
    ui::Text* shadow = nullptr;
    item->text =
        MissionsLook::ShadowedLabel(e, *count, "", kItemCountSize, MissionsLook::kCream, &shadow);
    item->textShadow = shadow;
    return root;
}

}  // namespace

void RegisterTemplates(engine::Engine& engine) {
    engine.templates().Register(kRewardItemTemplate, RewardItem);
}

NotificationRewardPopup* BuildPopup(engine::Engine& e, engine::Transform& parent) {
    RegisterTemplates(e);
    engine::Engine::BuildScope scope(e);

    ui::RectTransform* blocker = Widget(e, parent, "NotificationRewardBlocker");
    blocker->Stretch();
    auto* dim = blocker->gameObject().AddComponent<ui::Image>();
    dim->SetSprite("UI/White");
    dim->SetColor(kDim);
    blocker->gameObject().SetActive(false);

    ui::RectTransform* root = Widget(e, parent, "NotificationRewardPopup");
    root->Place({0.5f, 0.5f}, kPopupSize);
    auto* popup = root->gameObject().AddComponent<NotificationRewardPopup>();
    popup->rewardItemTemplate = kRewardItemTemplate;
    popup->raycastBlocker = &blocker->gameObject();

    ui::RectTransform* rays = Widget(e, root->transform(), "Background");
    rays->Place({0.5f, 0.5f}, {kRaysSize * kUnit, kRaysSize * kUnit}, {0.0f, kChestY * kUnit});
    auto* raysPicture = rays->gameObject().AddComponent<ui::Image>();
    raysPicture->SetSprite(kRays);
    raysPicture->SetRaycastTarget(false);
    raysPicture->SetAlpha(0.0f);
    auto* background = rays->gameObject().AddComponent<engine::Animation>();
    background->AddClip(MissionClips::BackgroundShow());
    background->AddClip(MissionClips::BackgroundHide());
    popup->backgroundAnimation = background;

    ui::RectTransform* chest = Widget(e, root->transform(), "Chest");
    chest->Place({0.5f, 0.5f}, {kChestSize * kUnit, kChestSize * kUnit}, {0.0f, kChestY * kUnit});
    Picture(e, chest->transform(), "Picture", kChest);
    auto* chestClips = chest->gameObject().AddComponent<engine::Animation>();
    chestClips->AddClip(MissionClips::PresentShow());
    chestClips->AddClip(MissionClips::PresentHide());
    popup->chestAnimation = chestClips;
    popup->chestGO = &chest->gameObject();
    chest->gameObject().SetActive(false);

    ui::RectTransform* claim = Widget(e, root->transform(), "Claim");
    claim->Place({0.5f, 0.5f}, {kClaimSize.x * kUnit, kClaimSize.y * kUnit},
                 {0.0f, kClaimY * kUnit});
    auto* claimPicture = claim->gameObject().AddComponent<ui::Image>();
    claimPicture->SetSprite("UI/ButtonGreen");
    claimPicture->SetRaycastTarget(false);
    Label(e, claim->transform(), "Label", "<b>" + MissionsLook::Localized("Claim") + "</b>",
          kClaimFont, engine::Color::White());
    popup->claimButton = &claim->gameObject();
    claim->gameObject().SetActive(false);

    root->gameObject().SetActive(false);
    return popup;
}

}  // namespace NotificationRewardsLook
