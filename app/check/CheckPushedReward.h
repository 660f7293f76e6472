#pragma once

#include <string>
#include <vector>

#include "app/NotificationRewardItem.h"
#include "engine/input/Key.h"

namespace engine {
class Engine;
}

// The title screen as a player sees it after opening a push notification that carries
// rewards: the scene starts with one rainbow and 100 coins pending in the application object, as
// an opened push leaves them; the title screen pays them into the profile and shows them in its
// popup, where a tap sends them off. The key R pushes the same rewards again once the popup has
// gone (each push pays again, and what is paid is saved into the player's profile).
//
//     quillmere --scene PushedReward
namespace CheckPushedReward {

inline const std::string kScene = "PushedReward";
inline constexpr engine::Key kPushKey = engine::Key::R;

// What the scene's push carries.
inline const std::vector<NotificationRewardItem> kRewards = {
    {NOTIFICATION_REWARD_TYPE::PWP_RAINBOW, 1},
    {NOTIFICATION_REWARD_TYPE::COINS, 100},
};

void Register(engine::Engine& engine);

}  // namespace CheckPushedReward
