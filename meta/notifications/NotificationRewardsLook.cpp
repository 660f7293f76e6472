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
#include "meta/rewards/RewardPopupLook.h"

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
// In the popup's units.
// The chest stands above the row, so that the rewards come out of its lock and land clear of it.
constexpr float kChestSize = 2.6f;
constexpr float kChestY = 0.75f;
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

    ui::RectTransform* blocker =
        RewardPopupLook::DimmingBlocker(e, parent, "NotificationRewardBlocker");

    ui::RectTransform* root = Widget(e, parent, "NotificationRewardPopup");
    root->Place({0.5f, 0.5f}, kPopupSize);
    auto* popup = root->gameObject().AddComponent<NotificationRewardPopup>();
    popup->rewardItemTemplate = kRewardItemTemplate;
    popup->raycastBlocker = &blocker->gameObject();

    popup->backgroundAnimation = RewardPopupLook::Rays(e, root->transform(), kRays, kChestY, kUnit);

    ui::RectTransform* chest = Widget(e, root->transform(), "Chest");
    chest->Place({0.5f, 0.5f}, {kChestSize * kUnit, kChestSize * kUnit}, {0.0f, kChestY * kUnit});
    Picture(e, chest->transform(), "Picture", kChest);
    auto* chestClips = chest->gameObject().AddComponent<engine::Animation>();
    chestClips->AddClip(MissionClips::PresentShow());
    chestClips->AddClip(MissionClips::PresentHide());
    popup->chestAnimation = chestClips;
    popup->chestGO = &chest->gameObject();
    chest->gameObject().SetActive(false);

    popup->claimButton = RewardPopupLook::ClaimButton(e, root->transform(), kUnit);

    root->gameObject().SetActive(false);
    return popup;
}

}  // namespace NotificationRewardsLook
