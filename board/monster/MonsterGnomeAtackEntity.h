#pragma once

#include <array>

#include "common/TilePosition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// A gnome of the gnome monster: it hops from the monster to one cell, picks its chip up,
// carries it on a swaying path to another cell and puts it down there. Gnomes go in pairs,
// the second 200 ms behind the first, so that a fruit and a chip above it change places.
class MonsterGnomeAtackEntity : public engine::Behaviour {
public:
    static constexpr float kDepth = -10.0f;
    // Progress of one leg per sixtieth of a second: 1.67 s on the level's first gnome attack,
    // 1.23 s on the later ones.
    static constexpr float kSpeed = 0.01f;
    static constexpr float kFastSpeed = 0.0135f;
    static constexpr float kFlySoundAt = 0.05f;
    // The hop to the first cell: a wobble sideways, and a dip below the straight way.
    static constexpr float kWobble = 0.2f;
    static constexpr float kDip = 2.0f;

    // Its stages.
    static constexpr int STEP_WAIT = 0;
    static constexpr int STEP_TO_START = 1;
    static constexpr int STEP_CARRY = 2;
    static constexpr int STEP_SETTLE = 3;
    static constexpr int STEP_DONE = 4;

    // From the monster's position to `start` and on to `end`, after `delayMs`; `direction`
    // (+1 or -1) is the side it sways to while carrying, `atacksCount` how many gnome attacks
    // came before (the later ones are quicker).
    void Prepare(engine::Vector3 gnomePosition, const TilePosition& start, const TilePosition& end,
                 int delayMs, float direction, int atacksCount);
    bool Finished() const { return finished; }
    // The chip carried, from its MonsterChipCode: its picture in the gnome's hands.
    void CreatePhantom(int code);

    std::array<engine::Ref<engine::ParticleSystem>, 2> particles;
    engine::Vector3 gnomePosition;
    TilePosition startTilePosition;
    TilePosition endTilePosition;
    // `per[0]` serves every stage.
    std::array<float, 5> per{};
    int step = STEP_WAIT;
    float delay = 0.0f;
    float direction = 1.0f;
    float speed = kSpeed;
    bool finished = false;
    engine::Ref<engine::GameObject> phantom;
    int chipId = 0;
    bool isMushroom = false;
    bool isThief = false;
    int thiefCounter = 0;
    bool flySoundPlayed = false;

protected:
    void Update() override;

private:
    void HopToStart();
    void Carry();
};
