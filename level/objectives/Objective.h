#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// One objective slot of the level's display: the icon of what to collect, what is left of it
// (a count, a points bar or a green-tile fraction), a tick once it is met, and a bump with a
// glow each time a token lands on it. The level controller keeps the counts; the slot only
// shows them. Its pictures are children set on it by whoever builds the panel.
class Objective : public engine::Behaviour {
public:
    // Sets the slot up for an objective kind: its icon and the counter that kind uses. A
    // monster objective shows the level's monster when `monsterId` is above 0.
    void Prepare(int id, int startCount, int monsterId);
    // Shows what is left; a slot at 0 or below is met and shows its tick.
    void Set(int count);
    // The landing bump with its glow, unless one is already playing.
    void PlayChargeAnimation();

    // --- Icons, one per objective kind ---------------------------------------------------
    engine::Ref<engine::GameObject> iconYellow;
    engine::Ref<engine::GameObject> iconOrange;
    engine::Ref<engine::GameObject> iconRed;
    engine::Ref<engine::GameObject> iconVoilet;
    engine::Ref<engine::GameObject> iconBlue;
    engine::Ref<engine::GameObject> iconGreen;
    engine::Ref<engine::GameObject> iconBlack;    // hedgehog
    engine::Ref<engine::GameObject> iconFlowers;  // bush
    engine::Ref<engine::GameObject> iconFruits;
    engine::Ref<engine::GameObject> iconPoints;
    engine::Ref<engine::GameObject> iconGoldTiles;
    engine::Ref<engine::GameObject> iconMushrooms;
    engine::Ref<engine::GameObject> iconIvy;  // grass
    engine::Ref<engine::GameObject> iconMonster;
    engine::Ref<engine::GameObject> iconGreenTiles;
    engine::Ref<engine::GameObject> iconCage;  // chain
    engine::Ref<engine::GameObject> iconIce;   // box
    engine::Ref<engine::GameObject> iconJelly;
    // The monster icon's picture, which takes the level's monster.
    engine::Ref<engine::SpriteRenderer> iconMonsterSprite;

    // The bump, on the object that holds the icons.
    engine::Ref<engine::Animation> iconAnimation;
    // On the glow object; its first child is a sprite laid over the icon shown.
    engine::Ref<engine::Animation> glowAnimation;

    // --- Counters ----------------------------------------------------------------------------
    engine::Ref<engine::GameObject> labelPoints;  // the points target
    engine::Ref<engine::TextLabel> labelPointsText;
    engine::Ref<engine::GameObject> counterNormal;  // the count left
    engine::Ref<engine::TextLabel> counterNormalText;
    engine::Ref<engine::GameObject> counterPoints;  // the points bar
    // The bar's fill, 0..1, through its material's "_Fill".
    engine::Ref<engine::SpriteRenderer> counterPointsProgress;
    engine::Ref<engine::GameObject> counterGreenTiles;  // cells done out of all
    engine::Ref<engine::TextLabel> counterGreenTilesText;
    // Shown once the objective is met; plays its own animation as it appears.
    engine::Ref<engine::GameObject> passedTick;

    // --- State -------------------------------------------------------------------------------
    int id = 0;  // OBJECTIVE_ID
    int startCount = 0;
    bool chargeAnimationPlaying = false;

protected:
    void OnDisable() override;

private:
    engine::Routine ChargeAnimation();
    void EndChargeAnimation();
    void ShowTick(bool shown);
};
