/*
 * Shows hidden leaves one after another along a sine curve and fires two callbacks on the way.
 * Update does nothing until Initialize has stored the cell and the callbacks and copied the leaves
 * into their growth order. From then on `per` drives both the leaves, which `actLeave` walks
 * through, and the moments of the callbacks.
 */
#include "board/GrassMaker.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kGrowthMs = 1000;

// Leftward growth; rightward is the same order reversed.
constexpr std::array<int, GrassMaker::kLeaves> kLeftward = {7, 15, 3, 16, 0,  4, 9, 13, 14,
                                                            2, 11, 1, 12, 10, 5, 6, 8};
// Upward growth; downward is the same order reversed.
constexpr std::array<int, GrassMaker::kLeaves> kUpward = {9, 10, 13, 16, 1, 11, 0, 2, 6,
                                                          3, 12, 4,  7,  8, 14, 5, 15};

// Building the opposite orders from the originals keeps each pair in step: kLeftward begins 7, 15,
// 3, so kRightward ends 3, 15, 7.
constexpr std::array<int, GrassMaker::kLeaves> Reversed(std::array<int, GrassMaker::kLeaves> a) {
    std::array<int, GrassMaker::kLeaves> out{};
    for (size_t i = 0; i < a.size(); ++i) {
        out[i] = a[a.size() - 1 - i];
    }
    return out;
}

constexpr std::array<int, GrassMaker::kLeaves> kRightward = Reversed(kLeftward);
constexpr std::array<int, GrassMaker::kLeaves> kDownward = Reversed(kUpward);

}  // namespace

const std::array<int, GrassMaker::kLeaves>& GrassMaker::LeafOrder(int dir) {
    switch (dir) {
        case 1:
            return kRightward;
        case 2:
            return kUpward;
        case 3:
            return kDownward;
        default:
            return kLeftward;
    }
}

void GrassMaker::Created() {
    leaveTriggered.assign(leave.size(), false);
    propLeave.assign(leave.size(), nullptr);
    per = 0.0f;
}

void GrassMaker::Initialize(int row, int column, int dir, Callback onEnd,
                            CallbackOnHalf callbackMiddle) {
    r = row;
    c = column;
    callback = std::move(onEnd);
    callbackOnHalf = std::move(callbackMiddle);
    const std::array<int, kLeaves>& order = LeafOrder(dir);
    propLeave.assign(leave.size(), nullptr);
    // propLeave[i] is the i-th leaf to appear: for upward growth propLeave[0] is leave[9].
    for (size_t i = 0; i < order.size(); ++i) {
        propLeave[i] = leave[static_cast<size_t>(order[i])];
    }
    leaveTriggered.assign(leave.size(), false);
    actLeave = 0;
    initialized = true;
}

void GrassMaker::Update() {
    if (!initialized) {
        return;
    }
    per = Library::UpdatePer(per, 1.0f, Library::TimeToPerStep(kGrowthMs, 60.0f));

    // One leaf a frame at most, while the growth curve is ahead of the leaves shown.
    const int n = static_cast<int>(propLeave.size());
    if (actLeave < n) {
        const auto next = static_cast<size_t>(actLeave);
        // With 17 leaves the divisor is 18, so the last leaf waits for the sine to pass 16/18,
        // about 0.89, which it does near per 0.35. The curve falls again after 0.5, but leaves
        // already shown stay.
        const float shown = static_cast<float>(actLeave) / static_cast<float>(n + 1);
        if (shown < std::sin(std::numbers::pi_v<float> * per) && !leaveTriggered[next]) {
            if (engine::GameObject* leaf = propLeave[next].get()) {
                leaf->SetActive(true);
            }
            // A leaf whose object is gone still counts as shown; otherwise it would hold up the
            // ones after it.
            leaveTriggered[next] = true;
            ++actLeave;
        }
    }

    if (per >= 0.5f && !callbackOnHalfTriggered) {
        // `per` stays above one half for the rest of the growth, so without the flag the callback
        // would run again on each later frame.
        callbackOnHalfTriggered = true;
        if (callbackOnHalf) {
            callbackOnHalf();
        }
    }
    if (per >= 1.0f && !callbackTriggered) {
        callbackTriggered = true;
        if (callback) {
            callback(r, c);
        }
        engine().Destroy(&gameObject());
    }
}
