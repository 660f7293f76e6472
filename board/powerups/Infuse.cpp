// The infuse: two sparks fly from its button, 250 ms apart, the first 100 ms after the
// release. The first turns the chosen gem (or hedgehog) into a bomb of its colour, the second
// turns a plain neighbour into a liner; without one it finds a plain chip anywhere on the
// board, and with none at all the bomb comes alone.
#include <optional>
#include <vector>

#include "board/BoardController.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "common/Library.h"
#include "engine/core/Engine.h"

namespace {

constexpr int kFirstSparkMs = 100;
constexpr int kNextSparkMs = 250;
constexpr int kSparks = 2;
constexpr int kBomb = 3;

}  // namespace

void BoardController::PreparePoweruper() {
    handPowerupSpeed = Library::TimeToPerStep(kFirstSparkMs, 60.0f);
    handPowerupStep = kSparks;
    handPowerupStep2 = kSparks;
}

void BoardController::StepPoweruper() {
    if (handPowerupPer >= 1.0f && handPowerupStep >= 1) {
        MakePoweruperEntity();
        handPowerupPer = 0.0f;
        handPowerupSpeed = Library::TimeToPerStep(kNextSparkMs, 60.0f);
    }
    if (handPowerupStep2 == 0) {
        ResetHandPowerup();
    }
}

void BoardController::MakePoweruperEntity() {
    const Tile* chosen = handPowerupTile;
    if (chosen == nullptr) {
        handPowerupStep = handPowerupStep2 = 0;
        return;
    }
    int r = chosen->r;
    int c = chosen->c;
    int kind = kBomb;
    if (handPowerupStep != kSparks) {
        // Up, left, down, right.
        std::vector<VectorGeneric2<int>> around;
        for (const VectorGeneric2<int> step :
             {VectorGeneric2<int>(-1, 0), VectorGeneric2<int>(0, -1), VectorGeneric2<int>(1, 0),
              VectorGeneric2<int>(0, 1)}) {
            if (CanSetPowerupOnTile(r + step.x, c + step.y)) {
                around.emplace_back(r + step.x, c + step.y);
            }
        }
        std::optional<VectorGeneric2<int>> target = Library::RandFromList(around);
        if (!target) {
            if (const std::optional<TilePosition> anywhere = GetRandomTileWithNoPowerup(r, c)) {
                target = VectorGeneric2<int>(anywhere->r, anywhere->c);
            }
        }
        if (!target) {
            --handPowerupStep;
            --handPowerupStep2;
            return;
        }
        r = target->x;
        c = target->y;
        kind = engine().random().Range(1, 3);  // a horizontal or a vertical liner
    }
    --handPowerupStep;
    LaunchPowerupSpark(HandPowerups::kInfuse, r, c, kind,
                       &BoardController::PoweruperEntityOnFinish);
}

void BoardController::PoweruperEntityOnFinish(int r, int c, int pwp) {
    // A spark still in the air when its board was laid out again lands on nothing.
    if (handPowerupId != HandPowerups::kInfuse) {
        return;
    }
    // A chip that stopped being plain meanwhile is left as it is.
    if (pwp != 0) {
        MakePowerupOnChip(r, c, pwp);
    } else {
        ChangeChipToRandomPowerup(r, c);
    }
    --handPowerupStep2;
}
