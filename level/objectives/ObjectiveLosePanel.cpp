#include "level/objectives/ObjectiveLosePanel.h"

#include <algorithm>
#include <string>

#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

}  // namespace

void ObjectiveLosePanel::Prepare(int id, int monsterId, int count1, int count2) {
    const engine::Ref<engine::GameObject>* icons[] = {
        &iconYellow, &iconOrange,  &iconRed,        &iconVoilet, &iconBlue,      &iconGreen,
        &iconBlack,  &iconFlowers, &iconFruits,     &iconPoints, &iconGoldTiles, &iconMushrooms,
        &iconIvy,    &iconMonster, &iconGreenTiles, &iconCage,   &iconIce,       &iconJelly};
    for (const auto* icon : icons) {
        Show(*icon, false);
    }
    for (const auto* part :
         {&labelPoints, &counterNormal, &counterPoints, &counterGreenTiles, &passedTick}) {
        Show(*part, false);
    }
    if (engine::ui::Text* text = counterNormalText.get()) {
        text->SetEnabled(true);
    }

    switch (static_cast<OBJECTIVE_ID>(id)) {
        case OBJECTIVE_ID::CHIP_YELLOW:
        case OBJECTIVE_ID::CHIP_ORANGE:
        case OBJECTIVE_ID::CHIP_RED:
        case OBJECTIVE_ID::CHIP_VOILET:
        case OBJECTIVE_ID::CHIP_BLUE:
        case OBJECTIVE_ID::CHIP_GREEN:
        case OBJECTIVE_ID::CHIP_HEDGEHOG:
            Show(*icons[id - 1], true);
            break;
        case OBJECTIVE_ID::BUSH:
            Show(iconFlowers, true);
            break;
        case OBJECTIVE_ID::FRUITS:
            Show(iconFruits, true);
            break;
        case OBJECTIVE_ID::POINTS:
            Show(iconPoints, true);
            break;
        case OBJECTIVE_ID::GOLD_TILES:
            Show(iconGoldTiles, true);
            break;
        case OBJECTIVE_ID::MUSHROOMS:
            Show(iconMushrooms, true);
            break;
        case OBJECTIVE_ID::GRASS:
            Show(iconIvy, true);
            break;
        case OBJECTIVE_ID::MONSTER:
            Show(iconMonster, true);
            if (monsterId > 0) {
                const GameController* game = GameController::instance();
                if (game != nullptr && monsterImage) {
                    monsterImage->SetSprite(game->monsterSprite);
                }
            }
            break;
        case OBJECTIVE_ID::GREEN_TILES:
            Show(iconGreenTiles, true);
            break;
        case OBJECTIVE_ID::CHAIN:
            Show(iconCage, true);
            break;
        case OBJECTIVE_ID::BOX:
            Show(iconIce, true);
            break;
        case OBJECTIVE_ID::JELLY_BLOB:
            Show(iconJelly, true);
            break;
        default:
            break;
    }
    Set(id, 0, count1, count2);
}

void ObjectiveLosePanel::Set(int id, int /*monsterId*/, int count1, int count2) {
    if (count1 <= 0) {
        Show(counterNormal, true);
        if (engine::ui::Text* text = counterNormalText.get()) {
            text->SetEnabled(false);
        }
        Show(passedTick, true);
        return;
    }
    switch (static_cast<OBJECTIVE_ID>(id)) {
        case OBJECTIVE_ID::GREEN_TILES:
            Show(counterGreenTiles, true);
            SetText(counterGreenTilesText,
                    std::to_string(count2 - count1) + "/" + std::to_string(count2));
            break;
        case OBJECTIVE_ID::POINTS:
            Show(counterPoints, true);
            if (engine::ui::Image* fill = counterPointsProgress.get()) {
                // A target of 0 leaves the bar empty instead of dividing by it.
                fill->SetFillAmount(count2 > 0 ? 1.0f - static_cast<float>(count1) /
                                                            static_cast<float>(count2)
                                               : 0.0f);
            }
            Show(labelPoints, true);
            SetText(labelPointsText, std::to_string(count2));
            break;
        default:
            Show(counterNormal, true);
            SetText(counterNormalText, std::to_string(count1));
            break;
    }
}
