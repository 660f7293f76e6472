/*
 * Drops clicks while not interactable; otherwise plays the sound before notifying listeners.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    PlayClickSound();
    onClick_.Invoke();
}

}  // namespace engine::ui
