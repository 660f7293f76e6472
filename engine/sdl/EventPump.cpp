/*
 * Turns SDL events into the engine's input, screen size and pause state. Pump empties the queue
 * through Handle, which maps keys with KeyFromScancode and sends positions through PointerAt.
 * Mouse and touch drive one shared pointer, so the mouse events SDL makes out of touches are left
 * out and one finger at a time is followed. Requests to redraw gather in exposed_ until
 * TakeExposed collects them. The engine's screen size has to be current before a position is
 * handled, because PointerAt measures from its height.
 */
#include "engine/sdl/EventPump.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/sdl/GameWindow.h"

namespace engine::sdl {

// Scancodes name places on the keyboard, not letters, so a key keeps its meaning under any layout.
// The range arithmetic needs Key to list the letters, the digits 1 to 9 and F1 to F12 each in
// unbroken order: SDL_SCANCODE_C is 2 past A and gives the key 2 past Key::A.
Key KeyFromScancode(int scancode) {
    const auto code = static_cast<SDL_Scancode>(scancode);
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // SDL places 0 after 9, so 0 is left to the switch below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

EventPump::EventPump(const GameWindow& window, Engine& engine) : window_(window), engine_(engine) {
    // Gives the engine the window's real size before the first event arrives.
    SyncScreenSize();
}

void EventPump::SyncScreenSize() {
    const int width = window_.pixelWidth();
    const int height = window_.pixelHeight();
    Screen& screen = engine_.screen();
    // A size of 0 is ignored, so the engine keeps its last usable size; an unchanged size does not
    // reach SetSize.
    if (width > 0 && height > 0 && (width != screen.width() || height != screen.height())) {
        screen.SetSize(width, height);
    }
}

bool EventPump::TakeExposed() {
    // Reading clears the flag, so a request to redraw is reported once.
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

bool EventPump::Pump() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handle stands first so that && cannot skip it: after a quit the remaining events are
        // still handled, and the result stays false.
        open = Handle(event) && open;
    }
    return open;
}

void EventPump::PointerAt(float pixelX, float pixelY) {
    // SDL counts from the top; the engine's screen from the bottom.
    engine_.input().SetPointerPosition(
        {pixelX, static_cast<float>(engine_.screen().height()) - pixelY});
}

void EventPump::ReleaseInput() {
    engine_.input().Reset();
    // The finger is forgotten too: its later motion and release are then ignored, and the next
    // touch can take the pointer.
    finger_.reset();
}

// Hidden and minimised usually come together, and so do shown and restored: the engine
// hears one pause and one resume for them.
void EventPump::SetAway(bool away) {
    if (away_ == away) {
        return;
    }
    away_ = away;
    engine_.SetApplicationPaused(away);
}

bool EventPump::Handle(const SDL_Event& event) {
    Input& input = engine_.input();
    switch (event.type) {
        case SDL_QUIT:
            // False only reports the wish to close; nothing is shut down here.
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            // SDL sends this for size changes made by the program as well as by the user. The size
            // is synced at once, so later events in the same queue use the new height.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SyncScreenSize();
                exposed_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                exposed_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                exposed_ = true;
                SetAway(false);
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // A button held as the window went is never released in it.
                ReleaseInput();
                SetAway(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases may now go to another window, which would leave keys held. Losing focus
                // alone does not pause the engine.
                ReleaseInput();
            }
            return true;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id; the finger cases below
            // handle them, and taking both would move the pointer twice.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Mouse positions come in window units, which can differ from pixels on a
                // high-density display.
                const Vector2 pixels = window_.WindowToPixels(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
                PointerAt(pixels.x, pixels.y);
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const Vector2 pixels = window_.WindowToPixels(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                // The position is set before the button, so a press counts where it happened even
                // if no motion came first.
                PointerAt(pixels.x, pixels.y);
                input.SetPointerHeld(event.type == SDL_MOUSEBUTTONDOWN);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t id = event.tfinger.fingerId;
            // The first finger down takes the pointer, and others are ignored until it lifts.
            if (event.type == SDL_FINGERDOWN && !finger_) {
                finger_ = id;
            }
            // An empty finger_ differs from any id, so motion left over after ReleaseInput ends
            // here too.
            if (finger_ != id) {
                return true;
            }
            // Touch positions are fractions of the window: 0.5 on a screen 800 wide is pixel 400.
            PointerAt(event.tfinger.x * static_cast<float>(engine_.screen().width()),
                      event.tfinger.y * static_cast<float>(engine_.screen().height()));
            if (event.type == SDL_FINGERDOWN) {
                input.SetPointerHeld(true);
            } else if (event.type == SDL_FINGERUP) {
                input.SetPointerHeld(false);
                finger_.reset();
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats do not change whether a key is held, so they are skipped; repeated
            // characters still arrive as text input.
            if (event.key.repeat == 0) {
                const Key key = KeyFromScancode(event.key.keysym.scancode);
                if (key != Key::None) {
                    input.SetKeyHeld(key, event.type == SDL_KEYDOWN);
                }
            }
            return true;
        case SDL_TEXTINPUT:
            // What the keys typed, composed by the platform (shift, accents, an input
            // method); a focused text field takes it.
            input.AddText(event.text.text);
            return true;
        default:
            return true;
    }
}

}  // namespace engine::sdl
