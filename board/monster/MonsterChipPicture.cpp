/*
 * Finds the board template that looks like a carried chip and makes a picture from it. TemplateFor
 * splits the id into shape and colour, picks the template list by shape and marks, and answers
 * with an empty name for kinds it does not know. Make turns an empty name or a failed
 * instantiation into null, so callers must be ready to have no picture.
 */
#include "board/monster/MonsterChipPicture.h"

#include <vector>

#include "board/BoardController.h"
#include "board/ChipObjectScript.h"
#include "board/TemplateList.h"
#include "board/monster/MonsterChipCode.h"
#include "common/ChipId.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"

namespace MonsterChipPicture {

namespace {

constexpr int kColours = 7;

// Plain, horizontal liner, vertical liner and bomb, by the hundreds of the id.
const std::vector<std::string>& KindSet(const BoardController& b, int kind, bool thief,
                                        bool mushroom) {
    // The thief mark is asked first, so a mushroom that is also a thief is shown from the thief
    // set.
    switch (kind) {
        case 1:
            return thief      ? b.thiefsHorizontalTemplates
                   : mushroom ? b.mushroomsHorizontalTemplates
                              : b.horizontalTemplates;
        case 2:
            return thief      ? b.thiefsVerticalTemplates
                   : mushroom ? b.mushroomsVerticalTemplates
                              : b.verticalTemplates;
        case 3:
            return thief      ? b.thiefsBlockTemplates
                   : mushroom ? b.mushroomsBlockTemplates
                              : b.blockTemplates;
        default:
            return thief ? b.thiefsTemplates : mushroom ? b.mushroomsTemplates : b.chipTemplates;
    }
}

}  // namespace

const std::string& TemplateFor(const BoardController& board, const MonsterChipCode& chip) {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const int id = chip.id;
    const int colour = id % 100;
    // The colour is tested as well as the range: 108 lies below 307 but there is no eighth colour.
    // For 203, 203 / 100 = 2 picks the vertical liners and 203 % 100 = 3 the third colour, at
    // index 2.
    if (id >= 1 && id <= 307 && colour >= 1 && colour <= kColours) {
        return TemplateAt(KindSet(board, id / 100, chip.isThief, chip.isMushroom), colour - 1);
    }
    if (id == static_cast<int>(CHIP_ID::RAINBOW)) {
        return board.rainbowTemplate;
    }
    if (id >= static_cast<int>(CHIP_ID::BUSH1) && id <= static_cast<int>(CHIP_ID::BUSH3)) {
        return TemplateAt(board.bushTemplate, id - static_cast<int>(CHIP_ID::BUSH1));
    }
    if (id == static_cast<int>(CHIP_ID::FRUITS)) {
        return board.fruitsTemplate;
    }
    if (id == static_cast<int>(CHIP_ID::COIN)) {
        return board.coinTemplate;
    }
    return none;
}

engine::GameObject* Make(BoardController& board, const MonsterChipCode& chip,
                         engine::Transform* parent) {
    const std::string& name = TemplateFor(board, chip);
    if (name.empty()) {
        return nullptr;
    }
    engine::GameObject* picture = board.engine().Instantiate(name, parent);
    if (picture == nullptr) {
        return nullptr;
    }
    if (auto* view = picture->GetComponent<ChipObjectScript>()) {
        if (chip.isThief) {
            // The label is optional: a template without one still gives a picture, just without
            // the number.
            if (engine::TextLabel* counter = view->thiefCounter.get()) {
                counter->SetText(std::to_string(chip.thiefCounter));
            }
        }
        view->SetEnabled(false);
    }
    return picture;
}

}  // namespace MonsterChipPicture
