#pragma once

#include <vector>

#include "common/TilePosition.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}

// One projectile a monster throws at a cell (lava, a snowball, gold, a cage, a seed, a rock):
// it waits its turn, flies from the monster to the cell on an arc, lands, and then runs the
// kind's own timers until it is done. The kinds differ in how they fly, what they start at
// take-off and at landing, and what they do to the cell afterwards.
//
// Progress values (`per`) move by their steps per sixtieth of a second; `per[0]` is the wait,
// `per[1]` the flight, and the kinds use the others after landing.
class MonsterProjectileAtackEntity : public engine::Behaviour {
public:
    // Every entity of an attack flies at this depth, in front of the board's layers.
    static constexpr float kDepth = -10.0f;
    // The fly sound starts once the flight is this far.
    static constexpr float kFlySoundAt = 0.2f;
    // Gold and cages grow from nothing to full size in 0.56 s from take-off, turning twice
    // on the way.
    static constexpr float kGrowStep = 0.03f;
    static constexpr float kSpinDegrees = 720.0f;

    struct Flight {
        int progressCount = 4;
        float step = 0.025f;     // of `per[1]`
        float arcHeight = 2.0f;  // above the straight line, half way
        float lift = 0.25f;      // the start above the monster's centre (below when negative)
        bool growsAndSpins = false;
    };

    // The target cell (its record from the board's picker), the monster's position, the
    // target tile's position and the wait before take-off.
    void Prepare(const TilePosition& target, engine::Vector3 start, engine::Vector3 end,
                 int delayMs);
    bool Finished() const { return finished; }

    // The thrown picture, shown while it flies only; the kinds whose picture fades out on the
    // cell (gold, cages) have none.
    engine::Ref<engine::GameObject> projectile;

    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    std::vector<float> per;
    TilePosition targetTile;
    float delay = 0.0f;
    // -1 when it flies to the right, so that it spins the way it goes.
    float direction = 1.0f;
    bool finished = false;
    bool flyEffectsActivated = false;
    bool finishEffectsActivated = false;
    bool flySoundPlayed = false;

protected:
    explicit MonsterProjectileAtackEntity(Flight flight);

    void Update() final;
    // Once, in the first frame of the flight.
    virtual void TakeOff() {}
    // Once, in the frame the flight reaches the cell.
    virtual void Land() {}
    // Every frame after the landing one: the kind's timers; true once it is done.
    virtual bool AfterLanding() = 0;

private:
    void Fly();

    Flight flight_;
};
