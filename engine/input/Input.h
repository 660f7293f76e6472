#pragma once

#include <bitset>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

class Camera;

// The primary pointer (mouse button or first touch) and the keyboard, as the game reads
// them during a frame.
//
// The backend (or a test) feeds what happens between frames; BeginFrame turns it into this
// frame's state. Each frame takes at most one change of the pointer button, and of each key,
// from what was fed, so a press and its release fed between the same two frames become a
// press on one frame and a release on the next: a quick tap is never lost, and the game sees
// the button held for the frame in between, as it would on a slow device. Pointer moves fed
// before a change are applied with it; moves after the last change apply at once.
//
// Screen positions are pixels from the lower left corner of the screen, y up.
class Input {
public:
    // --- Feeding (backend and tests, between frames or during one) ------------------------------
    void SetPointerHeld(bool held);
    void SetPointerPosition(Vector2 screen);
    void SetKeyHeld(Key key, bool held);
    // Text the player typed (UTF-8, as the platform composed it from the keys: a shifted
    // letter, an accent); all that was fed between two frames is the next frame's text.
    void AddText(std::string_view utf8);
    // Drops everything fed and not yet taken, and releases the pointer and every key without
    // reporting releases (the application lost focus).
    void Reset();

    // --- Engine ---------------------------------------------------------------------------------
    // Called at the start of each frame. The camera is kept for world positions this frame.
    void BeginFrame(const Camera& camera);
    // The interface says, each frame before the behaviours run, whether the pointer is on one
    // of its widgets; a press that begins there belongs to the interface until it is released.
    void SetPointerOverInterface(bool over);

    // --- Reading --------------------------------------------------------------------------------
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    // The pointer through the camera that the frame began with, as it stands now.
    Vector2 pointerWorldPosition() const;
    // The pointer is on a widget that catches it (any canvas: the interface is in front of
    // the world).
    bool pointerOverInterface() const { return pointerOverInterface_; }
    // The press held now (or released this frame) began on the interface: the world leaves it
    // alone, wherever the pointer has gone since.
    bool pointerCapturedByInterface() const { return pointerCapturedByInterface_; }
    // The button held by a press that belongs to the world.
    bool worldPointerHeld() const { return pointerHeld_ && !pointerCapturedByInterface_; }
    bool worldPointerPressed() const { return pointerPressed_ && !pointerCapturedByInterface_; }

    bool KeyHeld(Key key) const { return Valid(key) && keysHeld_[Index(key)]; }
    bool KeyPressed(Key key) const { return Valid(key) && keysPressed_[Index(key)]; }
    bool KeyReleased(Key key) const { return Valid(key) && keysReleased_[Index(key)]; }
    bool anyKeyPressed() const { return keysPressed_.any(); }
    // What was typed for this frame (UTF-8), empty when nothing was. Backspace and Return
    // stay keys: a text field reads them with KeyPressed.
    const std::string& text() const { return text_; }

private:
    struct Fed {
        enum class Kind { Button, Move, Key };
        Kind kind = Kind::Button;
        bool held = false;
        Vector2 position;
        Key key = Key::None;
    };

    static bool Valid(Key key) { return key != Key::None && key != Key::Count; }
    static size_t Index(Key key) { return static_cast<size_t>(key); }

    std::deque<Fed> fed_;
    std::string fedText_;
    std::string text_;
    const Camera* camera_ = nullptr;

    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    Vector2 pointerPosition_;
    bool pointerOverInterface_ = false;
    bool pointerCapturedByInterface_ = false;

    std::bitset<kKeyCount> keysHeld_;
    std::bitset<kKeyCount> keysPressed_;
    std::bitset<kKeyCount> keysReleased_;
};

}  // namespace engine
