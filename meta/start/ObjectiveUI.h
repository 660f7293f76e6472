#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
struct LevelDefinition;

// One objective of a level in the start windows: the icon of what to collect and how many,
// or the points to reach. Its icons and counters are children set on it by whoever builds the
// window; Prepare shows the ones of one objective.
class ObjectiveUI : public engine::Behaviour {
public:
    // Shows objective `id` (OBJECTIVE_ID) with its count. A monster objective shows the level's
    // monster picture `monsterSptite` when `monsterId` (the level's monster kind) is above 0;
    // otherwise its picture stays as it was. An id of no kind shows an empty slot.
    void Prepare(int id, int count, int monsterId, const std::string& monsterSptite);

    // The six objective slots of a start window: three objectives fill slots 0, 1 and 2, two
    // the middle pair 3 and 4, one slot 5 alone, each with the level's monster kind and
    // `monsterSptite`; the other slots are switched off. A level without objectives leaves the
    // slots as they were.
    static void PrepareSlots(const std::array<engine::Ref<ObjectiveUI>, 6>& slots,
                             const LevelDefinition& level, const std::string& monsterSptite);

    // --- Icons, one per objective kind ---------------------------------------------------
    engine::Ref<engine::GameObject> iconYellow;
    engine::Ref<engine::GameObject> iconOrange;
    engine::Ref<engine::GameObject> iconRed;
    engine::Ref<engine::GameObject> iconVoilet;
    engine::Ref<engine::GameObject> iconBlue;
    engine::Ref<engine::GameObject> iconGreen;
    engine::Ref<engine::GameObject> iconBlack;    // hedgehog
    engine::Ref<engine::GameObject> iconFlowers;  // bush
    engine::Ref<engine::GameObject> iconPoints;
    engine::Ref<engine::GameObject> iconGoldTiles;
    engine::Ref<engine::GameObject> iconMushrooms;
    engine::Ref<engine::GameObject> iconIvy;  // grass
    engine::Ref<engine::GameObject> iconGreenTiles;
    engine::Ref<engine::GameObject> iconCage;  // chain
    engine::Ref<engine::GameObject> iconIce;   // box
    engine::Ref<engine::GameObject> iconJelly;
    engine::Ref<engine::GameObject> iconFruits;
    engine::Ref<engine::GameObject> iconMonster;
    // The picture inside the monster icon, which takes the level's monster.
    engine::Ref<engine::ui::Image> monsterImage;

    // --- Counters ----------------------------------------------------------------------------
    engine::Ref<engine::GameObject> counterNormal;
    engine::Ref<engine::ui::Text> counterNormalText;
    engine::Ref<engine::GameObject> counterPoints;
    engine::Ref<engine::ui::Text> counterPointsText;
};
