#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BoardController;
struct MonsterChipCode;

// The picture of a chip that a monster's attack carries off the board (the robber's flying
// copy, the gnome's load): the board's template for the chip's kind and marks, showing a
// thief's counter, with the chip's own behaviour switched off, since no chip stands behind it.
namespace MonsterChipPicture {

// The board's chip template for the carried chip: plain chips, liners and bombs of the seven
// colours from the thief set for a thief, the mushroom set for a mushroom, else the normal
// set; the rainbow, the bushes, the fruit and the coin; empty for any other kind.
const std::string& TemplateFor(const BoardController& board, const MonsterChipCode& chip);

// A fresh picture under `parent`, or null when the kind has no template.
engine::GameObject* Make(BoardController& board, const MonsterChipCode& chip,
                         engine::Transform* parent);

}  // namespace MonsterChipPicture
