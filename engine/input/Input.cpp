/*
 * Queues pointer and key events as they are fed and turns them into one frame's state in
 * BeginFrame. Pointer moves and button changes share an order that must hold, while each key is
 * judged by itself; what a frame can't take stays queued for the next. SetPointerOverInterface
 * must follow BeginFrame, because it uses the new press flag to decide who owns the press.
 */
#include "engine/input/Input.h"

#include <utility>

#include "engine/render/Camera.h"

namespace engine {

void Input::SetPointerHeld(bool held) {
    Fed fed;
    fed.kind = Fed::Kind::Button;
    fed.held = held;
    fed_.push_back(fed);
}

void Input::SetPointerPosition(Vector2 screen) {
    Fed fed;
    fed.kind = Fed::Kind::Move;
    fed.position = screen;
    fed_.push_back(fed);
}

void Input::SetKeyHeld(Key key, bool held) {
    if (!Valid(key)) {
        return;
    }
    Fed fed;
    fed.kind = Fed::Kind::Key;
    fed.key = key;
    fed.held = held;
    fed_.push_back(fed);
}

void Input::AddText(std::string_view utf8) {
    fedText_ += utf8;
}

void Input::Reset() {
    fed_.clear();
    fedText_.clear();
    text_.clear();
    // The last pointer position is kept; only the button, its edges and the capture are cleared.
    pointerHeld_ = pointerPressed_ = pointerReleased_ = false;
    pointerCapturedByInterface_ = false;
    keysHeld_.reset();
    keysPressed_.reset();
    keysReleased_.reset();
}

void Input::BeginFrame(const Camera& camera) {
    // Only the address is kept, so the camera must outlive the reads of the world position.
    camera_ = &camera;
    pointerPressed_ = pointerReleased_ = false;
    keysPressed_.reset();
    keysReleased_.reset();
    text_ = std::move(fedText_);
    // A moved-from string has no specified content, so it is cleared before new text is added.
    fedText_.clear();

    // When the button changes twice in what was fed, the second change and every pointer
    // event after the first change wait for the next frame, so that the position seen with a
    // release is the one it was released at.
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t firstChange = kNone;
    bool secondChangeWaits = false;
    // This pass only simulates the button to learn whether a second change exists. For press,
    // move, release fed while the button is up, the press is taken now, and the move and release
    // wait.
    bool simulated = pointerHeld_;
    for (size_t i = 0; i < fed_.size() && !secondChangeWaits; ++i) {
        const Fed& fed = fed_[i];
        if (fed.kind == Fed::Kind::Button && fed.held != simulated) {
            simulated = fed.held;
            if (firstChange == kNone) {
                firstChange = i;
            } else {
                secondChangeWaits = true;
            }
        }
    }

    std::bitset<kKeyCount> keyChanged;
    std::bitset<kKeyCount> keyWaits;
    std::deque<Fed> waiting;
    for (size_t i = 0; i < fed_.size(); ++i) {
        const Fed& fed = fed_[i];
        switch (fed.kind) {
            case Fed::Kind::Button:
            case Fed::Kind::Move:
                if (secondChangeWaits && i > firstChange) {
                    waiting.push_back(fed);
                } else if (fed.kind == Fed::Kind::Move) {
                    pointerPosition_ = fed.position;
                } else if (fed.held != pointerHeld_) {
                    pointerHeld_ = fed.held;
                    (fed.held ? pointerPressed_ : pointerReleased_) = true;
                }
                break;
            case Fed::Kind::Key: {
                const size_t k = Index(fed.key);
                // Once one event of a key waits, its later ones wait too, which keeps their order.
                // Down, up, down on a released key takes three frames.
                if (keyWaits[k]) {
                    waiting.push_back(fed);
                } else if (fed.held == keysHeld_[k]) {
                    // no change
                } else if (keyChanged[k]) {
                    keyWaits[k] = true;
                    waiting.push_back(fed);
                } else {
                    keyChanged[k] = true;
                    keysHeld_[k] = fed.held;
                    (fed.held ? keysPressed_ : keysReleased_)[k] = true;
                }
                break;
            }
        }
    }
    // Waiting events become the front of the queue, ahead of whatever is fed before the next
    // frame.
    fed_.swap(waiting);
    // A press lasts to the frame of its release; the next one is judged when it begins.
    if (!pointerHeld_ && !pointerReleased_) {
        pointerCapturedByInterface_ = false;
    }
}

void Input::SetPointerOverInterface(bool over) {
    pointerOverInterface_ = over;
    // Ownership is settled only on the frame of the press, so dragging on or off a widget later
    // doesn't change it.
    if (pointerPressed_) {
        pointerCapturedByInterface_ = over;
    }
}

Vector2 Input::pointerWorldPosition() const {
    // Before the first BeginFrame there is no camera, so the screen position is returned
    // unconverted.
    if (camera_ == nullptr) {
        return pointerPosition_;
    }
    return camera_->ScreenToWorldPoint(pointerPosition_).xy();
}

}  // namespace engine
