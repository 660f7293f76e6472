/*
 * Answers the connection-error window's button with a click sound and a close.
 */
#include "app/login/WindowConnectionError.h"

#include "engine/ui/Sounds.h"

void WindowConnectionError::CloseClicked() {
    engine::ui::Sounds::PlayButtonClick();
    Close();
}
