#pragma once

#include <string>

#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Animation;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace engine
class IMonsterAtack;

// The board monster: it stands over a 2 x 2 block of covered cells, shows its health and the
// player's moves left before it strikes, loses one health point in a frame its cells are hit,
// and when its counter runs out starts its attack. Once its health is gone the board's monster
// turn kills it, and it dies by the level's death type:
//
//   0 "STAY"         stays where it is, its death picture fading in over it
//   1 "LEVE CHIPS"   flashes and vanishes; its cells keep their chips and layers
//   2 "EMPTY TILES"  as 1; its cells are emptied of chips and layers at the kill
//   3 "LEAVE HOLE"   as 2; its cells become holes and the board's frame is rebuilt
//
// The board lays it out from the level (BoardController::LoadBoard) and its monster turn drives
// it (Atack, Kill, Busy); what happens to the cells is the board's (ClearMonsterCells).
class Monster : public engine::Behaviour {
public:
    // Progress steps per sixtieth of a second.
    static constexpr float kHitStep = 0.1f;
    static constexpr float kDeathStep = 0.02f;
    static constexpr float kVanishDeathStep = 0.015f;
    // A vanishing monster leaves the screen this long after its kill.
    static constexpr double kHideSeconds = 0.42;
    static constexpr double kDestroyEffectSeconds = 5.0;
    static constexpr float kDestroyEffectDepth = -50.0f;

    // The kind's own picture ("Board/Monster/volcano" ...), shown when the level names no
    // avatar; empty for a kind outside 1..9.
    static std::string KindPicture(MONSTER_TYPE id);

    // --- Its pictures (set by its template) -----------------------------------------------
    engine::Ref<engine::SpriteRenderer> normalSprite;
    // The same picture over it; its alpha is the hit flash.
    engine::Ref<engine::SpriteRenderer> hitSprite;
    // The same picture over it for death type 0, its object switched on at the kill.
    engine::Ref<engine::SpriteRenderer> deathSprite;
    engine::Ref<engine::TextLabel> hpText;
    // The health bar: its own material's "_Fill" is the share of health left.
    engine::Ref<engine::SpriteRenderer> hpProgress;
    // The three clips played (their default clips) when health reaches 0.
    engine::Ref<engine::Animation> hpProgressBackAnimation;
    engine::Ref<engine::Animation> deathHeartAnimation;
    engine::Ref<engine::ParticleSystem> hitParticles;
    engine::Ref<engine::Animation> deathCounterAnimation;
    engine::Ref<engine::TextLabel> counterText;

    // --- State --------------------------------------------------------------------------
    MONSTER_TYPE id = MONSTER_TYPE::SNOWMAN;
    int maxHealth = 15;
    int actHealth = 15;
    int maxMovesCounter = 5;
    int actMovesCounter = 5;
    // From the attack's start until its end has given the counter back.
    bool atackInProgress = false;
    int deathType = 0;
    float hitPer = 0.0f;
    float hitDPer = 0.0f;
    float deathPer = 0.0f;
    float deathDPer = 0.0f;
    float deathSPer = 0.0f;
    bool wasAtackedOnActualFrame = false;
    bool killed = false;
    // Never null once the monster is live: an empty attack until Prepare gives its own.
    engine::Ref<IMonsterAtack> monsterAtack;

    // --- What the board asks of it ----------------------------------------------------------
    // Once, when the level is laid out: the kind (its attack), health, moves between attacks
    // and death type (0..3).
    void Prepare(MONSTER_TYPE id, int maxHealth, int maxMovesCounter, int deathType);
    // A hit on its cells; any number of hits in one frame take one health point.
    void Hit();
    // One spent move.
    void DecrementCounter();
    // Strikes when the counter has run out, health is left and no attack runs.
    void Atack();
    void Kill();

    // An attack runs, or its death has not gone far enough for the board to go on.
    bool Busy() const;
    bool CanAtack() const { return actMovesCounter == 0 && actHealth > 0; }
    bool HaveNoHealth() const { return actHealth == 0; }
    bool Killed() const { return killed; }
    int DeathType() const { return deathType; }
    bool AtackInProgress() const { return atackInProgress; }

protected:
    void Created() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Routine RestoreCounter();
    engine::Routine Hide();
    void ShowCounter();
    void ShowHealth();
};
