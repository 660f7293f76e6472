/*
 * Drives coroutines through the frame: Start wraps a routine in an entry of its own and runs it to
 * its first wait, and the two phase methods later resume the entries whose wait is due. Each
 * suspension leaves the innermost handle and its wait in the entry's state, which Due reads and
 * Resume acts on. Ending a routine marks its entry finished but leaves it in the list; Compact
 * erases such entries at the end of a phase, once no resume is on the stack.
 */
#include "engine/routines/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {

uint64_t RunnerFrame(const RoutineRunner& runner) { return runner.time_.frameCount(); }
double RunnerGameTime(const RoutineRunner& runner) { return runner.time_.time(); }
double RunnerRealTime(const RoutineRunner& runner) { return runner.time_.realtimeSinceStartup(); }
bool RunnerInEndOfFrame(const RoutineRunner& runner) { return runner.inEndOfFrame_; }

}  // namespace detail

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_) {
        Finish(*entry);
    }
}

RoutineId RoutineRunner::Start(Routine routine, Behaviour* owner) {
    if (!routine.valid()) {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    entry->state.runner = this;
    entry->state.leaf = entry->routine.handle_;
    // The waits reach the runner through this pointer, so it must be set before the first resume.
    // The entry sits on the heap, so the address holds when entries_ grows.
    entry->routine.handle_.promise().state = &entry->state;
    if (owner) {
        ++owner->routineCount_;
    }
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
    return started.id;
}

void RoutineRunner::Resume(Entry& entry) {
    entry.running = true;
    // Counts nesting, since a resumed routine may itself call Start. Above zero, Compact must not
    // erase entries that a caller still uses.
    ++resumeDepth_;
    entry.state.leaf.resume();
    --resumeDepth_;
    entry.running = false;
    // An entry that is finished but not done was stopped while it ran; its coroutine can be
    // destroyed only now that it is suspended.
    if (entry.state.done || entry.finished) {
        Finish(entry);
    }
}

// Ends the entry; a routine that is running now is torn down once it suspends.
void RoutineRunner::Finish(Entry& entry) {
    // A routine stopped while running comes through here twice, but must leave its owner's count
    // once.
    if (!entry.finished) {
        entry.finished = true;
        if (entry.owner) {
            --entry.owner->routineCount_;
            entry.owner = nullptr;
        }
    }
    if (!entry.running) {
        entry.routine = Routine{};
        entry.state.wait.condition = nullptr;
    }
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& entry : entries_) {
        if (entry->id == id) {
            Finish(*entry);
            return;
        }
    }
}

void RoutineRunner::StopAllOwnedBy(const Behaviour* owner) {
    if (!owner) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry->owner == owner) {
            Finish(*entry);
        }
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& e) { return e->id == id && !e->finished; });
}

size_t RoutineRunner::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->finished; }));
}

bool RoutineRunner::Due(const Entry& entry, bool endOfFrame) const {
    if (entry.finished || entry.running) {
        return false;
    }
    const RoutineWait& wait = entry.state.wait;
    if ((wait.kind == RoutineWait::Kind::EndOfFrame) != endOfFrame) {
        return false;
    }
    // WaitFrames(3) made in frame 10 stores 13, so frames 11 and 12 end here, before any clock or
    // condition is looked at.
    if (time_.frameCount() < wait.frame) {
        return false;
    }
    switch (wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            return time_.time() >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return time_.realtimeSinceStartup() >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::EndOfFrame:
            return true;
    }
    return false;
}

void RoutineRunner::ResumeFramePhase() {
    // Fixed before the loop, so a routine started by one of these resumes is first looked at in a
    // later phase.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (Due(entry, false)) {
            Resume(entry);
        }
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFramePhase() {
    // While this is set, a new end-of-frame wait asks for the next frame; with the current one it
    // could come due again in this same phase.
    inEndOfFrame_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (Due(entry, true)) {
            Resume(entry);
        }
    }
    inEndOfFrame_ = false;
    Compact();
}

void RoutineRunner::Compact() {
    if (resumeDepth_ > 0) {
        return;
    }
    for (auto& entry : entries_) {
        if (entry->finished && entry->routine.valid()) {
            Finish(*entry);
        }
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->finished && !e->running; }),
                   entries_.end());
}

}  // namespace engine
