#pragma once

namespace engine::ui {

// The press rule the level's own buttons share (moves panel, menu and powerup buttons): a
// press counts only when the button went down on the element at a moment when pressing was
// allowed there and came up on it with pressing still allowed. Leaving the element, or a
// moment when pressing is not allowed (the board busy, a window open), cancels the press
// until the button is released; a press that slides on from outside counts for nothing.
//
// Step once a frame. `over` is whether the pointer is on the element (its owner keeps it from
// the pointer's enter and exit); `allowed` whether pressing is allowed now, which includes
// being over the element.
struct PressRule {
    bool hold = false;    // a press that may still count
    bool over = false;    // the pointer is on the element
    bool locked = false;  // this press was spoiled; nothing counts until the release

    // True on the frame that completes a press (the release, judged on how the press stood
    // before this frame).
    bool Step(bool releasedThisFrame, bool held, bool overNow, bool allowed) {
        over = overNow;
        const bool pressed = releasedThisFrame && hold;
        hold = false;
        if (held) {
            if (over && !locked) {
                hold = true;
            }
            if (!allowed) {
                hold = false;
                locked = true;
            }
        } else {
            locked = false;
        }
        return pressed;
    }
};

}  // namespace engine::ui
