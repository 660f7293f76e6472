#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

// A to-and-fro mover for the scenery (a bird over the map, a cloud): it carries an object
// from point A to point B in `speed` milliseconds, then turns back with `bounce`, or starts
// again from A without. With `considerDirection` the object faces the way it goes (mirrored
// while it heads for A). Copies that start at random places and directions keep a flock from
// moving in step.
class MoveFromPointToPoint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objectToMove;
    engine::Vector3 pointA;  // local positions, in the space of objectToMove's parent
    engine::Vector3 pointB;
    int32_t speed = 1000;  // milliseconds from one point to the other
    bool randomizeAtStart = true;
    bool considerDirection = true;
    bool bounce = true;
    float startPer = 0.0f;  // where on the way it starts without randomizeAtStart
    float per = 0.0f;       // where it is: 0 at A, 1 at B
    float dPer = 1.0f;      // where it heads: 0 for A, 1 for B

protected:
    void Start() override;
    void Update() override;

private:
    void Face(float scaleX);
};
