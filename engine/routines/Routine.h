#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineRunner;
using RoutineId = uint64_t;  // 0 is no routine

// What a suspended routine waits for. Every wait lasts at least until the next frame,
// except the end of the current frame.
struct RoutineWait {
    enum class Kind { Frame, GameSeconds, RealSeconds, EndOfFrame, Until };
    Kind kind = Kind::Frame;
    uint64_t frame = 0;  // earliest frame to resume in
    double until = 0.0;  // clock value to reach, for the two clock kinds
    std::function<bool()> condition;
};

// The chain of one started routine: the innermost routine that waits and what it waits for.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool done = false;
};

// A timed routine: a coroutine that waits with `co_await` on the waits below, or on another
// Routine, which then runs to its end first.
//
//     Routine Blink() {
//         co_await WaitSeconds(0.5f);
//         co_await WaitUntil([this] { return ready; });
//     }
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Final {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> h) noexcept {
                    promise_type& p = h.promise();
                    if (p.continuation) {
                        return p.continuation;
                    }
                    if (p.state) {
                        p.state->done = true;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Final{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the awaiting one's chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
        handle_.promise().state = awaiting.promise().state;
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    friend class RoutineRunner;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

namespace detail {

// Reads the runner's clocks; defined with the runner.
uint64_t RunnerFrame(const RoutineRunner& runner);
double RunnerGameTime(const RoutineRunner& runner);
double RunnerRealTime(const RoutineRunner& runner);
bool RunnerInEndOfFrame(const RoutineRunner& runner);

struct WaitAwaiter {
    RoutineWait wait;
    double seconds = 0.0;
    uint64_t frames = 1;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        RoutineState& state = *h.promise().state;
        const RoutineRunner& runner = *state.runner;
        const uint64_t now = RunnerFrame(runner);
        state.leaf = h;
        state.wait = std::move(wait);
        switch (state.wait.kind) {
            case RoutineWait::Kind::GameSeconds:
                state.wait.until = RunnerGameTime(runner) + seconds;
                state.wait.frame = now + 1;
                break;
            case RoutineWait::Kind::RealSeconds:
                state.wait.until = RunnerRealTime(runner) + seconds;
                state.wait.frame = now + 1;
                break;
            case RoutineWait::Kind::EndOfFrame:
                state.wait.frame = RunnerInEndOfFrame(runner) ? now + 1 : now;
                break;
            case RoutineWait::Kind::Frame:
                state.wait.frame = now + (frames == 0 ? 1 : frames);
                break;
            case RoutineWait::Kind::Until:
                state.wait.frame = now + 1;
                break;
        }
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

namespace detail {
inline WaitAwaiter MakeWait(RoutineWait::Kind kind, double seconds, uint64_t frames,
                            std::function<bool()> condition = nullptr) {
    WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.condition = std::move(condition);
    awaiter.seconds = seconds;
    awaiter.frames = frames;
    return awaiter;
}
}  // namespace detail

// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() {
    return detail::MakeWait(RoutineWait::Kind::Frame, 0.0, 1);
}
// Resumes after `frames` frames (at least one).
inline detail::WaitAwaiter WaitFrames(uint64_t frames) {
    return detail::MakeWait(RoutineWait::Kind::Frame, 0.0, frames);
}
// Resumes on the first frame at which the game clock has moved on by `seconds`.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return detail::MakeWait(RoutineWait::Kind::GameSeconds, seconds, 1);
}
// The same on the real clock.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return detail::MakeWait(RoutineWait::Kind::RealSeconds, seconds, 1);
}
// Resumes once every object's late update of this frame has run.
inline detail::WaitAwaiter WaitEndOfFrame() {
    return detail::MakeWait(RoutineWait::Kind::EndOfFrame, 0.0, 1);
}
// Checks the condition once per frame from the next frame on; resumes when it holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return detail::MakeWait(RoutineWait::Kind::Until, 0.0, 1, std::move(condition));
}

}  // namespace engine
