/*
 * Passes each pointer press straight to `OnPress`, ignoring the pointer's data.
 */
#include "app/ui/UIButtonPressHandler.h"

void UIButtonPressHandler::OnPointerDown(const engine::ui::PointerEventData&) {
    OnPress.Invoke();
}
