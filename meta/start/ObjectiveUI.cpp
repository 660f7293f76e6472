/*
 * Fills the objective slots of a start window from a level definition. PrepareSlots collects the
 * objectives that are set, chooses the run of slots for their number and calls Prepare on the used
 * ones. Prepare clears a slot before it shows one icon and one counter, so a slot can be filled
 * again for another level.
 */
#include "meta/start/ObjectiveUI.h"

#include <vector>

#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelDefinition.h"
#include "level/ObjectRefs.h"
#include "level/objectives/ObjectiveIcons.h"

void ObjectiveUI::Prepare(int id, int count, int monsterId, const std::string& monsterSptite) {
    const auto icons = ObjectiveIcons::Of(*this);
    for (engine::Ref<engine::GameObject>* icon : icons) {
        ObjectRefs::SetActive(*icon, false);
    }
    ObjectRefs::SetActive(counterNormal, false);
    ObjectRefs::SetActive(counterPoints, false);

    const std::optional<size_t> kind = ObjectiveIcons::IndexOf(id);
    if (!kind) {
        return;
    }
    ObjectRefs::SetActive(*icons[*kind], true);
    if (id == static_cast<int>(OBJECTIVE_ID::MONSTER) && monsterId > 0) {
        if (engine::ui::Image* picture = monsterImage.get()) {
            picture->SetSprite(monsterSptite);
        }
    }
    const bool points = id == static_cast<int>(OBJECTIVE_ID::POINTS);
    ObjectRefs::SetActive(points ? counterPoints : counterNormal, true);
    if (engine::ui::Text* text = (points ? counterPointsText : counterNormalText).get()) {
        text->SetText(std::to_string(count));
    }
}

void ObjectiveUI::PrepareSlots(const std::array<engine::Ref<ObjectiveUI>, 6>& slots,
                               const LevelDefinition& level, const std::string& monsterSptite) {
    std::vector<std::array<int32_t, 2>> shown;
    for (const auto& objective : {level.objective1, level.objective2, level.objective3}) {
        // Each objective is an id and a count, and an id of 0 or less means unset. Gaps close up:
        // objectives 1 and 3 alone take slots 3 and 4.
        if (objective[0] > 0) {
            shown.push_back(objective);
        }
    }
    if (shown.empty()) {
        return;
    }
    // Where the first objective goes, by how many there are.
    const size_t first = shown.size() == 3 ? 0 : shown.size() == 2 ? 3 : 5;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        ObjectiveUI* objective = slots[slot].get();
        if (objective == nullptr) {
            continue;
        }
        // The first test guards the second: both values are unsigned, so slot - first would wrap
        // round below first. With two objectives, slot 4 gives 1 and is used, slot 5 gives 2 and
        // is not.
        const bool used = slot >= first && slot - first < shown.size();
        objective->gameObject().SetActive(used);
        if (used) {
            const auto& [id, count] = shown[slot - first];
            objective->Prepare(id, count, level.monsterParams[0], monsterSptite);
        }
    }
}
