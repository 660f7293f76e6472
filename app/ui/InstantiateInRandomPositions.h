#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/ui/PoolTimeObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// A timed spawner: every `frequency` milliseconds of real time it puts a copy of its template
// at one of its spawn points (not one of the last few it used, when it can help it), and
// takes each copy away again after `objectLifeTime` milliseconds. Copies are pooled: one is
// made only when every one made before is out.
class InstantiateInRandomPositions : public engine::Behaviour {
public:
    std::string objectTemplate;                // the template of the spawned object
    std::vector<engine::Vector3> spawnPoints;  // world positions
    int32_t frequency = 1000;                  // milliseconds between two spawns
    int32_t objectLifeTime = 5000;             // milliseconds a copy stays out
    int32_t lastPositionsToIgnore = 4;         // how many recent spawn points to avoid
    float spawnTime = 0.0f;                    // real time of the last spawn
    std::vector<PoolTimeObject> pool;
    std::deque<int32_t> lastIndexes;  // the recent spawn points, oldest first

protected:
    void Start() override;
    void Update() override;

private:
    void Spawn(float now);
    int32_t DrawSpawnPoint();
    void Remember(int32_t index);
};
