/*
 * Flies one bolt from its start to its target on three timers: per[2] runs out the delay, per[0]
 * the flight and per[1] the bolt's whole life. After the delay Update calls Fly each frame, and on
 * the step that reaches the target it calls Arrive, which a derived bolt can replace.
 */
#include "board/RainbowChipDestroyer.h"

#include <cmath>
#include <numbers>

#include "board/BoardController.h"
#include "board/ChipDestroyerObjectScript.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

RainbowChipDestroyer::RainbowChipDestroyer(BoardController& board, float px, float py, float x2,
                                           float y2, int delayMs, bool paints)
    : ChipDestroyer(board), delay(delayMs) {
    startPosition = {px, py, -55.0f};
    endPosition = {x2, y2, -55.0f};
    if (engine::GameObject* object = MakePicture(board.rainbowDestroyerTemplate, startPosition)) {
        objectScript = object->AddComponent<ChipDestroyerObjectScript>();
    }
    greener = paints;
    flag = true;
    // Cutting the distance to a whole number makes the sine in Fly come back to zero at the end,
    // so the bolt lands on its target: 4.7 units give 4 half-waves.
    factor = static_cast<int>((endPosition - startPosition).Length());
    // This draw comes from the engine's shared generator, so making a bolt moves the numbers that
    // later draws get.
    direction = board.engine().random().Range(0, 2) == 0 ? -1.0f : 1.0f;
}

bool RainbowChipDestroyer::Fly() {
    StepTimer(0, 350);
    StepTimer(1, 750);
    const float t = per[0];
    const float wobble =
        std::sin(t * std::numbers::pi_v<float> * static_cast<float>(factor)) * 0.15f * direction;
    const engine::Vector3 at{startPosition.x + (endPosition.x - startPosition.x) * t + wobble,
                             startPosition.y + (endPosition.y - startPosition.y) * t + wobble,
                             startPosition.z};
    // Arrive looks up its tile from these two.
    x = at.x;
    y = at.y;
    if (engine::GameObject* object = sceneObject.get()) {
        object->transform().SetLocalPosition(at);
    }
    return per[0] >= 1.0f && flag;
}

void RainbowChipDestroyer::Arrive() {
    if (Tile* tile = board_.GetTileInDim(x, y)) {
        HitTile(*tile);
    }
}

void RainbowChipDestroyer::Update() {
    if (destroyed) {
        return;
    }
    StepTimer(2, delay);
    if (per[2] < 1.0f) {
        return;
    }
    if (Fly()) {
        // per[0] stays full until the bolt's life runs out, so without this the tile would be hit
        // on every remaining frame.
        flag = false;
        Arrive();
        StopParticles();
    }
    if (per[1] >= 1.0f) {
        destroyed = true;
        active = false;
        DestroyObjects();
    }
}
