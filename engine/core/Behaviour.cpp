/*
 * Ties a behaviour to the engine's services: switching goes through its object's Notify, routines
 * through the engine's runner, and the default Update and LateUpdate sign it off from that phase.
 * routineCount_ spares the runner a search when the behaviour owns no routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() {
    if (routineCount_ > 0) {
        engine().routines().StopAllOwnedBy(this);
    }
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // Called once the flag is stored, so isActiveAndEnabled already gives the new answer.
    gameObject().Notify(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // The 0 returned here means that nothing was handed to the runner.
    if (!gameObject().activeInHierarchy() || gameObject().destroyRequested()) {
        // A routine on an inactive object would never be stopped by its deactivation.
        return 0;
    }
    return engine().routines().Start(std::move(routine), this);
}

void Behaviour::Update() {
    engine().SkipFramePhase(*this, Engine::kNoUpdate);
}

void Behaviour::LateUpdate() {
    engine().SkipFramePhase(*this, Engine::kNoLateUpdate);
}

void Behaviour::StopRoutine(RoutineId id) {
    engine().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0) {
        engine().routines().StopAllOwnedBy(this);
    }
}

}  // namespace engine
