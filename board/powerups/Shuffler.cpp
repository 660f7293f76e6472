// The shuffler powerup, and the board's own reshuffle, on the hand-powerup step timer: a first
// step 100 ms after the start (PrepareShuffler), then one step every frame, each moving one
// chip, until fewer than two cells are left to move.
#include "board/BoardController.h"
#include "common/Library.h"

namespace {

constexpr int kNextStepMs = 5;  // less than a frame: one step every frame

}  // namespace

void BoardController::StepShuffler() {
    if (handPowerupPer < 1.0f) {
        return;
    }
    if (handPowerupPositions.size() < 2) {
        ResetHandPowerup();
        return;
    }
    handPowerupSpeed = Library::TimeToPerStep(kNextStepMs, 60.0f);
    handPowerupPer = 0.0f;
    UseShuffler();
}
