#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {

// What every window does, once: switched on, it plays its clip "panelFallDown" and the
// window sound (Sounds::PlayWindowOpen); Close plays "fadeOut" and sets `closeing`, and when
// "fadeOut" has played to its end the window switches its object off. The clips are the
// look, played by the Animation on the window's object (WindowClips makes the standard
// ones); a window without them still opens and closes, at once. Buttons and toggles inside a
// window play the interface click sound.
//
// A window's own behaviour derives from this; one that handles OnEnable or OnAnimationEnd
// itself calls these first (or, when it must make itself ready before it shows, last). A
// window that opens with a sound of its own, or in silence, overrides PlayOpeningSound.
class Window : public Behaviour {
public:
    static inline const std::string kOpenClip = "panelFallDown";
    static inline const std::string kCloseClip = "fadeOut";

    // Set by Close until the window is opened again (the name is the one the game knows).
    bool closeing = false;

    // Plays the closing clip, once; switches the object off at once when there is none.
    virtual void Close();
    // Switched on and not closing.
    bool isOpen() const;

protected:
    void OnEnable() override;
    void OnAnimationEnd(const std::string& clip) override;
    // What OnEnable plays once the opening clip has started: the window sound.
    virtual void PlayOpeningSound();
};

}  // namespace engine::ui
