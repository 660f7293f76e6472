/*
 * Update drives everything once a frame: it spawns when the interval has run out, then switches
 * off copies that have been out too long. Spawn draws a point, wakes a sleeping copy or makes a
 * new one, and records the point so that later draws can avoid it. Start has to set spawnTime
 * first, since the first interval is measured from it.
 */
#include "app/ui/InstantiateInRandomPositions.h"

#include "common/Library.h"
#include "engine/core/Engine.h"

namespace {

// Redraws allowed when a drawn point was used lately; then the last draw stands.
constexpr int kRedraws = 100;

float RealNow(engine::Engine& engine) {
    return static_cast<float>(engine.time().realtimeSinceStartup());
}

}  // namespace

void InstantiateInRandomPositions::Start() {
    spawnTime = RealNow(engine());
}

void InstantiateInRandomPositions::Update() {
    const float now = RealNow(engine());
    // A frequency of 1000 gives a limit of 1.0 second, and the gap must exceed it. The next
    // interval counts from now, so spawns missed in a long frame are not made up.
    if (now - spawnTime > static_cast<float>(frequency) / 1000.0f) {
        spawnTime = now;
        Spawn(now);
    }
    const float lifeTime = static_cast<float>(objectLifeTime) / 1000.0f;
    for (const PoolTimeObject& pooled : pool) {
        engine::GameObject* object = pooled.object.get();
        if (object && object->activeSelf() && now - pooled.startTime > lifeTime) {
            object->SetActive(false);
        }
    }
}

void InstantiateInRandomPositions::Spawn(float now) {
    // Nowhere to put a copy.
    if (spawnPoints.empty()) {
        return;
    }
    const int32_t index = DrawSpawnPoint();
    const engine::Vector3 point = spawnPoints[static_cast<size_t>(index)];
    bool reused = false;
    for (PoolTimeObject& pooled : pool) {
        engine::GameObject* object = pooled.object.get();
        if (object && !object->activeSelf()) {
            // Moved before it is switched on, so that it does not come up at its old place.
            object->transform().SetPosition(point);
            object->SetActive(true);
            pooled.startTime = now;
            reused = true;
            break;
        }
    }
    if (!reused) {
        if (engine::GameObject* made = engine().Instantiate(objectTemplate, point, &transform())) {
            made->transform().SetRotation(0.0f);
            pool.push_back({made, now});
        }
    }
    Remember(index);
}

int32_t InstantiateInRandomPositions::DrawSpawnPoint() {
    engine::Random& random = engine().random();
    const int count = static_cast<int>(spawnPoints.size());
    int32_t index = random.Range(0, count);
    // If 4 points exist and all 4 are remembered, no draw can succeed; the cap ends the loop with
    // a repeated point.
    for (int redraw = 0; redraw < kRedraws && Library::ArrayContains(lastIndexes, index);
         ++redraw) {
        index = random.Range(0, count);
    }
    return index;
}

void InstantiateInRandomPositions::Remember(int32_t index) {
    // A spawner told to avoid no recent point remembers none.
    if (lastPositionsToIgnore <= 0) {
        lastIndexes.clear();
        return;
    }
    // Room is made before the push: with a limit of 4 and 4 stored, one is dropped and the new one
    // makes 4 again. The loop also shortens the list after the limit is lowered.
    while (lastIndexes.size() >= static_cast<size_t>(lastPositionsToIgnore)) {
        lastIndexes.pop_front();
    }
    lastIndexes.push_back(index);
}
