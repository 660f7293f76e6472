#pragma once

#include <array>
#include <string>

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class NotificationRewardPopup;

// How the title screen's pushed rewards look: the popup with the chest over the rays, the claim
// button under the row, and the item template its rewards are made from, built in code for the
// scene that shows them. The powerups, coins, mana and lives are the level's and the
// interface's own pictures, the rays the missions' popup's.
namespace NotificationRewardsLook {

// One reward of the popup (a NotificationReward).
inline const std::string kRewardItemTemplate = "Notifications/RewardItem";
inline const std::string kChest = "Notifications/chest";
inline const std::string kRays = "Missions/rays";
// By NOTIFICATION_REWARD_TYPE − 1.
inline const std::array<std::string, 8> kRewardSprites = {
    "Level/hammer",  "Level/shuffler", "Level/infuse", "Level/clonner",
    "Level/rainbow", "UI/IconCoin",    "UI/IconMana",  "UI/IconHeart"};

// The item template; registering again changes nothing. The builder registers it.
void RegisterTemplates(engine::Engine& engine);

// The popup and its input blocker (which dims the screen), switched off, under `parent` (a
// widget covering the screen). Put it over the windows, so that it catches the pointer.
NotificationRewardPopup* BuildPopup(engine::Engine& engine, engine::Transform& parent);

}  // namespace NotificationRewardsLook
