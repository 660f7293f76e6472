/*
 * Turns a reward's type and amount into label text, then puts that one text on both the count and
 * its shadow, so the two cannot differ.
 */
#include "meta/missions/MissionRewardIcon.h"

#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string MissionRewardIcon::CountText(MISSION_REWARD_TYPE type, int32_t value) {
    switch (type) {
        case MISSION_REWARD_TYPE::COINS:
        case MISSION_REWARD_TYPE::MANA:
            return std::to_string(value);
        case MISSION_REWARD_TYPE::UNLIMITED_LIVES:
            return Library::MinutesToHoursString(value);
        default:
            // Zero and negative amounts give the empty text too, which makes Show switch the
            // labels off.
            return value > 1 ? "x" + std::to_string(value) : std::string();
    }
}

void MissionRewardIcon::Show(const std::string& sprite, MISSION_REWARD_TYPE type, int32_t value) {
    if (engine::ui::Image* image = picture.get()) {
        image->SetSprite(sprite);
    }
    const std::string text = CountText(type, value);
    for (engine::ui::Text* label : {count.get(), countShadow.get()}) {
        if (label != nullptr) {
            label->SetText(text);
            // Set on each call, so labels hidden by an earlier reward come back.
            label->gameObject().SetActive(!text.empty());
        }
    }
}
