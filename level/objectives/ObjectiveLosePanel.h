#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// An objective slot as the out-of-moves window draws it: the same icons and counters as the
// level's own slot, as interface widgets, showing what is still missing when the moves ran
// out. It keeps nothing of its own; the window fills it each time it opens.
class ObjectiveLosePanel : public engine::Behaviour {
public:
    // Sets the slot up for an objective kind with `count1` left of `count2`.
    void Prepare(int id, int monsterId, int count1, int count2);
    // Shows `count1` left of `count2`; a slot at 0 or below shows its tick. `monsterId` is the
    // picture's business (Prepare) and changes nothing here.
    void Set(int id, int monsterId, int count1, int count2);

    // --- Icons, one per objective kind ---------------------------------------------------
    engine::Ref<engine::GameObject> iconYellow;
    engine::Ref<engine::GameObject> iconOrange;
    engine::Ref<engine::GameObject> iconRed;
    engine::Ref<engine::GameObject> iconVoilet;
    engine::Ref<engine::GameObject> iconBlue;
    engine::Ref<engine::GameObject> iconGreen;
    engine::Ref<engine::GameObject> iconBlack;
    engine::Ref<engine::GameObject> iconFlowers;
    engine::Ref<engine::GameObject> iconFruits;
    engine::Ref<engine::GameObject> iconPoints;
    engine::Ref<engine::GameObject> iconGoldTiles;
    engine::Ref<engine::GameObject> iconMushrooms;
    engine::Ref<engine::GameObject> iconIvy;
    engine::Ref<engine::GameObject> iconMonster;
    engine::Ref<engine::GameObject> iconGreenTiles;
    engine::Ref<engine::GameObject> iconCage;
    engine::Ref<engine::GameObject> iconIce;
    engine::Ref<engine::GameObject> iconJelly;
    // The monster icon's picture.
    engine::Ref<engine::ui::Image> monsterImage;

    // --- Counters ----------------------------------------------------------------------------
    engine::Ref<engine::GameObject> labelPoints;
    engine::Ref<engine::ui::Text> labelPointsText;
    engine::Ref<engine::GameObject> counterNormal;
    engine::Ref<engine::ui::Text> counterNormalText;
    engine::Ref<engine::GameObject> counterPoints;
    engine::Ref<engine::ui::Image> counterPointsProgress;  // a filled image, 0..1
    engine::Ref<engine::GameObject> counterGreenTiles;
    engine::Ref<engine::ui::Text> counterGreenTilesText;
    engine::Ref<engine::GameObject> passedTick;
};
