/*
 * Shows one objective of a lost level by switching on the icon and counter that fit its kind and
 * writing what is left. Prepare blanks the whole slot and then hands over to Set, which turns
 * objects on and never hides the other counters. A slot that changes its kind, or goes from done
 * back to open, therefore has to pass through Prepare.
 */
#include "level/objectives/ObjectiveLosePanel.h"

#include <optional>
#include <string>

#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/objectives/ObjectiveIcons.h"

namespace {

using ObjectRefs::SetActive;

// An empty reference is skipped, so a slot may lack a label.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* label = text.get()) {
        label->SetText(std::move(value));
    }
}

}  // namespace

void ObjectiveLosePanel::Prepare(int id, int monsterId, int count1, int count2) {
    const auto icons = ObjectiveIcons::Of(*this);
    for (const auto* icon : icons) {
        SetActive(*icon, false);
    }
    for (const auto* part :
         {&labelPoints, &counterNormal, &counterPoints, &counterGreenTiles, &passedTick}) {
        SetActive(*part, false);
    }
    // Set switches this text off for a finished objective. A slot used again would otherwise show
    // its counter without a number.
    if (engine::ui::Text* text = counterNormalText.get()) {
        text->SetEnabled(true);
    }

    // A kind without an icon leaves all icons hidden, while the counters are still filled below.
    if (const std::optional<size_t> icon = ObjectiveIcons::IndexOf(id)) {
        SetActive(*icons[*icon], true);
    }
    // The picture is the one the game controller holds for the level; `monsterId` only decides
    // whether it is fetched.
    if (id == static_cast<int>(OBJECTIVE_ID::MONSTER) && monsterId > 0) {
        const GameController* game = GameController::instance();
        if (game != nullptr && monsterImage) {
            monsterImage->SetSprite(game->monsterSprite);
        }
    }
    Set(id, 0, count1, count2);
}

void ObjectiveLosePanel::Set(int id, int /*monsterId*/, int count1, int count2) {
    // A finished objective looks the same for every kind: the normal counter with its number off,
    // and the tick. Returning here keeps the kind's own counter hidden.
    if (count1 <= 0) {
        SetActive(counterNormal, true);
        if (engine::ui::Text* text = counterNormalText.get()) {
            text->SetEnabled(false);
        }
        SetActive(passedTick, true);
        return;
    }
    switch (static_cast<OBJECTIVE_ID>(id)) {
        case OBJECTIVE_ID::GREEN_TILES:
            SetActive(counterGreenTiles, true);
            // `count1` is what is missing, so the label counts what was done: 3 left of 10 reads
            // "7/10".
            SetText(counterGreenTilesText,
                    std::to_string(count2 - count1) + "/" + std::to_string(count2));
            break;
        case OBJECTIVE_ID::POINTS:
            SetActive(counterPoints, true);
            // The bar also fills by what was done: 250 left of 1000 gives 0.75.
            if (engine::ui::Image* fill = counterPointsProgress.get()) {
                // A target of 0 leaves the bar empty instead of dividing by it.
                fill->SetFillAmount(count2 > 0 ? 1.0f - static_cast<float>(count1) /
                                                            static_cast<float>(count2)
                                               : 0.0f);
            }
            SetActive(labelPoints, true);
            SetText(labelPointsText, std::to_string(count2));
            break;
        default:
            // The remaining kinds show only the number left; `count2` is not used.
            SetActive(counterNormal, true);
            SetText(counterNormalText, std::to_string(count1));
            break;
    }
}
