#pragma once

#include <cstdint>
#include <string>

#include "common/RewardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// One reward as the mission indicator's tooltips and the mission window's rows show it: its
// picture and its count, on the reward icon template.
class MissionRewardIcon : public engine::Component {
public:
    engine::Ref<engine::ui::Image> picture;
    engine::Ref<engine::ui::Text> count;
    engine::Ref<engine::ui::Text> countShadow;  // under the count, a little lower; optional

    // What the count says: the number of coins or mana, the hours and minutes of unlimited
    // lives ("1h30m"), "x" and the number of a powerup given more than once; empty for a single
    // powerup, which needs no number.
    static std::string CountText(MISSION_REWARD_TYPE type, int32_t value);

    // Shows the picture and the count; a count with nothing to say is hidden.
    void Show(const std::string& sprite, MISSION_REWARD_TYPE type, int32_t value);
};
