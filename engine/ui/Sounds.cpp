/*
 * Holds one replaceable callback for a window opening and one for a button click; playing a sound
 * that has not been set does nothing.
 */
#include "engine/ui/Sounds.h"

#include <utility>

namespace engine::ui {

namespace {

// Built on first use, so setting a sound works even during static initialisation.
std::function<void()>& WindowOpen() {
    static std::function<void()> play;
    return play;
}

std::function<void()>& ButtonClick() {
    static std::function<void()> play;
    return play;
}

}  // namespace

void Sounds::SetWindowOpen(std::function<void()> play) {
    WindowOpen() = std::move(play);
}

void Sounds::SetButtonClick(std::function<void()> play) {
    ButtonClick() = std::move(play);
}

void Sounds::PlayWindowOpen() {
    if (const auto& play = WindowOpen()) {
        play();
    }
}

void Sounds::PlayButtonClick() {
    if (const auto& play = ButtonClick()) {
        play();
    }
}

}  // namespace engine::ui
