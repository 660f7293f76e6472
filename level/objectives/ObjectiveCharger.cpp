#include "level/objectives/ObjectiveCharger.h"

#include <cmath>
#include <numbers>

#include "app/SoundManager.h"
#include "common/Enums.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

void ObjectiveCharger::Initialize(int objectiveId, engine::Vector3 end, OnEnd onEndCallback,
                                  int param) {
    id = objectiveId;
    startPosition = transform().position();
    endPosition = end;
    onEnd = std::move(onEndCallback);
    SetTrailColor(ColorFor(objectiveId, param));
}

ObjectiveCharger::OBCECTIVE_CHARGER_COLOR ObjectiveCharger::ColorFor(int objectiveId, int param) {
    using C = OBCECTIVE_CHARGER_COLOR;
    const int key = objectiveId == static_cast<int>(OBJECTIVE_ID::JELLY_BLOB) ? param : objectiveId;
    switch (key) {
        case 1:
            return C::YELLOW;
        case 2:
            return C::ORANGE;
        case 3:
            return C::RED;
        case 4:
            return C::PURPLE;
        case 5:
            return C::BLUE;
        case 6:
        case static_cast<int>(OBJECTIVE_ID::GRASS):
        case static_cast<int>(OBJECTIVE_ID::GREEN_TILES):
            return C::GREEN;
        case 7:
        case static_cast<int>(OBJECTIVE_ID::CHAIN):
            return C::WHITE;
        case static_cast<int>(OBJECTIVE_ID::BOX):
            return C::BLUE;
        default:
            return C::YELLOW;
    }
}

void ObjectiveCharger::SetTrailColor(OBCECTIVE_CHARGER_COLOR color) {
    // The head colour of each trail; the trail fades toward its end.
    static constexpr engine::Color kHeads[7] = {{246 / 255.0f, 240 / 255.0f, 40 / 255.0f, 1.0f},
                                                {1.0f, 174 / 255.0f, 58 / 255.0f, 1.0f},
                                                {1.0f, 198 / 255.0f, 198 / 255.0f, 1.0f},
                                                {1.0f, 198 / 255.0f, 198 / 255.0f, 1.0f},
                                                {176 / 255.0f, 219 / 255.0f, 237 / 255.0f, 1.0f},
                                                {190 / 255.0f, 253 / 255.0f, 193 / 255.0f, 1.0f},
                                                {1.0f, 1.0f, 1.0f, 1.0f}};
    if (engine::TrailRenderer* ribbon = trail.get()) {
        ribbon->SetColor(kHeads[static_cast<int>(color)]);
    }
}

void ObjectiveCharger::Start() {
    active = true;
    per = 0.0f;
    speed = 0.05f;
}

void ObjectiveCharger::Update() {
    if (landed_) {
        if (mustDestroy) {
            mustDestroy = false;
            engine().Destroy(&gameObject(), 1.0);
        }
        return;
    }
    if (!active) {
        return;
    }
    per = Library::UpdatePer(per, 1.0f, speed);
    const float arc = std::sin(std::numbers::pi_v<float> * per) * 0.35f * direction;
    transform().SetPosition({startPosition.x + (endPosition.x - startPosition.x) * per,
                             startPosition.y + (endPosition.y - startPosition.y) * per + arc,
                             startPosition.z + (endPosition.z - startPosition.z) * per});
    if (per >= 1.0f) {
        active = false;
        landed_ = true;
        if (onEnd) {
            onEnd(id);
        }
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->objectiveCharger, false);
            sound->LockSoundForThisFrame(sound->objectiveCharger);
        }
    }
}
