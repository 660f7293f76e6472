#pragma once

#include "engine/core/GameObject.h"

// Windows hand the screen to each other: the start window and the mana window open each other
// and fade out, the shop and the information window bring back the window that sent the player
// there. A player quick enough taps through the new window before the old one has faded, and a
// window switched on while it is still fading out would stay on only to switch itself off at the
// fade's end, leaving the screen empty; so it is switched off first and opens afresh.
inline void SwitchOnAfresh(engine::GameObject& window) {
    if (window.activeSelf()) {
        window.SetActive(false);
    }
    window.SetActive(true);
}
