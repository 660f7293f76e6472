#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine {

// A component that the engine calls back. Within a frame the engine calls Start, then
// Update, then resumes routines, then LateUpdate, each in creation order. A behaviour
// created during a frame gets its first Start and Update on the next frame.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine up to its first wait; it then resumes between frames until it ends,
    // is stopped, or this behaviour's object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    // First time the object is active after it was built (fields set by the builder are in
    // place by then).
    virtual void Created() {}
    virtual void Start() {}
    // The defaults tell the engine that this behaviour has no work in that phase, and the
    // frame stops calling it there: an override never calls the Behaviour default.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // A named animation clip played on this object came to its end.
    virtual void OnAnimationEnd(const std::string& /*clip*/) {}

private:
    friend class Animation;
    friend class Engine;
    friend class GameObject;
    friend class RoutineRunner;

    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool awaitingCreated_ = false;
    // Enabled-and-active as last reported through OnEnable / OnDisable.
    bool live_ = false;
    // Its object's destroyRequested(), kept here so that the frame loops need not visit the
    // object.
    bool objectDestroyRequested_ = false;
    int routineCount_ = 0;
    size_t slot_ = 0;  // index in the engine's frame list
};

}  // namespace engine
