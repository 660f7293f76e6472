#pragma once

#include <functional>

namespace engine::ui {

// The interface's two sounds, which the engine does not know: the game sets what plays
// (its sound manager's window and click sounds); unset, they play nothing. Process-wide.
class Sounds {
public:
    // A window opens (Window).
    static void SetWindowOpen(std::function<void()> play);
    // A button or toggle of a window is clicked.
    static void SetButtonClick(std::function<void()> play);

    static void PlayWindowOpen();
    static void PlayButtonClick();
};

}  // namespace engine::ui
