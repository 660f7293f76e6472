/*
 * Flies a token along an arc to its objective slot, with a trail coloured after the objective, and
 * reports its id once on landing. Initialize stores the flight and colours the trail, Start makes
 * it active, and Update advances it until it lands. Later Updates leave the removal to
 * TokenFlight.
 */
#include "level/objectives/ObjectiveCharger.h"

#include <iterator>

#include "app/SoundManager.h"
#include "common/Enums.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"
#include "level/ColourChannels.h"
#include "level/objectives/TokenFlight.h"

namespace {

// How far an objective token bows out of its straight way.
constexpr float kArcHeight = 0.35f;

}  // namespace

void ObjectiveCharger::Initialize(int objectiveId, engine::Vector3 end, OnEnd onEndCallback,
                                  int param) {
    id = objectiveId;
    // In the space of the token's parent, like every token's flight.
    startPosition = transform().localPosition();
    endPosition = end;
    onEnd = std::move(onEndCallback);
    // The trail must be set by now, since SetTrailColor does nothing without one and the colour is
    // not kept for later.
    SetTrailColor(ColorFor(objectiveId, param));
}

// A jelly token is coloured by param, any other by its own id: a jelly with param 3 gets RED,
// while a BOX gets BLUE whatever param is. Ids not listed fall back to YELLOW.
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
    // Head and end of each trail, channels out of 255.
    struct Colours {
        float head[3];
        float end[3];
    };
    // Indexed by the enum's value, so the rows must keep the order of OBCECTIVE_CHARGER_COLOR.
    static constexpr Colours kColours[] = {
        {{246, 240, 40}, {244, 139, 5}},    // YELLOW
        {{255, 174, 58}, {244, 5, 5}},      // ORANGE
        {{255, 198, 198}, {244, 5, 5}},     // RED
        {{255, 198, 198}, {244, 5, 255}},   // PURPLE
        {{176, 219, 237}, {0, 98, 198}},    // BLUE
        {{190, 253, 193}, {0, 219, 38}},    // GREEN
        {{255, 255, 255}, {57, 135, 129}},  // WHITE
    };
    const auto index = static_cast<size_t>(color);
    // A colour added to the enum without a row here leaves the trail as it was instead of reading
    // past the table.
    if (index >= std::size(kColours)) {
        return;
    }
    if (engine::TrailRenderer* ribbon = trail.get()) {
        ribbon->SetColors(FromChannels(kColours[index].head), FromChannels(kColours[index].end));
    }
}

// Resets the flight at the first frame, so a per or speed set earlier is lost.
void ObjectiveCharger::Start() {
    active = true;
    per = 0.0f;
    speed = 0.05f;
}

void ObjectiveCharger::Update() {
    if (landed_) {
        TokenFlight::RemoveOnceLanded(gameObject(), mustDestroy);
        return;
    }
    if (!active) {
        return;
    }
    per = Library::UpdatePer(per, 1.0f, speed);
    transform().SetLocalPosition(
        TokenFlight::ArcPoint(startPosition, endPosition, per, kArcHeight, direction));
    if (per >= 1.0f) {
        // Set before the callback, so the token already counts as landed while the slot is
        // updated, and the landing is reported once.
        active = false;
        landed_ = true;
        if (onEnd) {
            onEnd(id);
        }
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->objectiveCharger, false);
            // The lock follows the play, so this token asks for its own sound before locking it
            // for the frame.
            sound->LockSoundForThisFrame(sound->objectiveCharger);
        }
    }
}
