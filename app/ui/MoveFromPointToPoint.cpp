/*
 * Start picks the place and direction, and each Update steps per toward dPer, handles an arrival,
 * then sets the facing and the position from the result.
 */
#include "app/ui/MoveFromPointToPoint.h"

#include "common/Library.h"
#include "engine/core/Engine.h"

void MoveFromPointToPoint::Start() {
    if (!randomizeAtStart) {
        per = startPer;
        return;
    }
    engine::Random& random = engine().random();
    if (bounce) {
        dPer = static_cast<float>(random.Range(0, 2));
    }
    // Gives 0.001 to 0.999, so a random start never lies exactly on A or B.
    per = static_cast<float>(random.Range(1, 1000)) / 1000.0f;
    if (dPer == 0.0f && considerDirection) {
        Face(-1.0f);
    }
}

void MoveFromPointToPoint::Update() {
    per = Library::UpdatePer(per, dPer, Library::TimeToPerStep(speed, 60.0f));
    // The target changes before the object is faced and placed. With bounce it therefore turns in
    // the frame it arrives; without, that frame already shows it at A.
    if (per == dPer) {
        if (bounce) {
            dPer = dPer == 0.0f ? 1.0f : 0.0f;
        } else {
            per = 0.0f;
        }
    }
    if (considerDirection) {
        Face(dPer == 0.0f ? -1.0f : 1.0f);
    }
    if (engine::GameObject* object = objectToMove.get()) {
        object->transform().SetLocalPosition(pointA + (pointB - pointA) * per);
    }
}

void MoveFromPointToPoint::Face(float scaleX) {
    if (engine::GameObject* object = objectToMove.get()) {
        object->transform().SetLocalScale({scaleX, 1.0f, 1.0f});
    }
}
