#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"

namespace engine {

class Behaviour;
class Time;

// Owns the started routines and resumes them at their points of the frame.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine to its first wait. `owner` may be null for routines of the engine.
    RoutineId Start(Routine routine, Behaviour* owner);
    void Stop(RoutineId id);
    void StopAllOwnedBy(const Behaviour* owner);
    bool IsRunning(RoutineId id) const;
    size_t count() const;

    // After the objects' updates: every wait but the end of frame.
    void ResumeFramePhase();
    // After the late updates.
    void ResumeEndOfFramePhase();

private:
    friend uint64_t detail::RunnerFrame(const RoutineRunner&);
    friend double detail::RunnerGameTime(const RoutineRunner&);
    friend double detail::RunnerRealTime(const RoutineRunner&);
    friend bool detail::RunnerInEndOfFrame(const RoutineRunner&);

    struct Entry {
        RoutineId id = 0;
        Behaviour* owner = nullptr;
        Routine routine;
        RoutineState state;
        bool running = false;
        bool finished = false;
    };

    void Resume(Entry& entry);
    void Finish(Entry& entry);
    bool Due(const Entry& entry, bool endOfFrame) const;
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    bool inEndOfFrame_ = false;
    int resumeDepth_ = 0;
};

}  // namespace engine
