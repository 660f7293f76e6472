#pragma once

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}
class BoardController;
class ChipDestroyerObjectScript;
class Tile;

// An effect runner: carries a special chip's effect over the frames after it goes off. The
// board steps each runner once per frame, stays busy while any is `active` and drops it once
// it is `destroyed`. Whatever a runner hits, it hits through HitTile.
class ChipDestroyer {
public:
    explicit ChipDestroyer(BoardController& board);
    ChipDestroyer(const ChipDestroyer&) = delete;
    ChipDestroyer& operator=(const ChipDestroyer&) = delete;
    virtual ~ChipDestroyer() = default;

    virtual void Update() {}
    // What one hit of this runner does to a cell.
    void HitTile(Tile& tile);
    void DestroyObjects();

    bool destroyed = false;
    bool active = true;
    bool monsterHitted = false;
    int r = -1;
    int c = -1;
    bool greener = false;
    engine::Ref<engine::GameObject> sceneObject;
    engine::Ref<ChipDestroyerObjectScript> objectScript;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    std::array<float, 10> per{};
    std::array<float, 10> dPer{};
    float x = 0.0f;
    float y = 0.0f;
    bool flag = false;

protected:
    // Steps timer `index` toward 1 so that it gets there in `milliseconds` of game time.
    void StepTimer(int index, int milliseconds);
    // The runner's picture from a board template, pinned at a board-local point.
    engine::GameObject* MakePicture(const std::string& templateName, engine::Vector3 at);
    void StopParticles();

    BoardController& board_;
};
