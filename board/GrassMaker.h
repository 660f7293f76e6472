#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}

// Ivy creeping onto a neighbouring cell: its leaves unfold one by one in an order that grows
// away from the ivy it comes from. Half way it tells the board that one more grass is owed,
// at the end it hands the cell back to be sown, each once, and removes itself.
class GrassMaker : public engine::Behaviour {
public:
    using Callback = std::function<void(int r, int c)>;
    using CallbackOnHalf = std::function<void()>;

    static constexpr int kLeaves = 17;

    // `dir` tells where the new cell lies from the ivy it grows out of: 0 left, 1 right,
    // 2 above, 3 below (any other value grows as leftward).
    void Initialize(int r, int c, int dir, Callback callback, CallbackOnHalf callbackMiddle);

    // The leaves' order of appearance for a growth direction (indices into `leave`).
    static const std::array<int, kLeaves>& LeafOrder(int dir);

    std::array<engine::Ref<engine::GameObject>, kLeaves> leave;  // hidden in the template
    float per = 0.0f;
    int r = 0;
    int c = 0;
    bool callbackTriggered = false;
    bool callbackOnHalfTriggered = false;
    bool initialized = false;
    std::vector<engine::Ref<engine::GameObject>> propLeave;
    std::vector<bool> leaveTriggered;
    int actLeave = 0;
    Callback callback;
    CallbackOnHalf callbackOnHalf;

protected:
    void Created() override;
    void Update() override;
};
