#pragma once

#include "app/ui/ButtonPressEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"

// Fires `OnPress` the moment the pointer goes down on its widget, not when it comes up: for
// buttons that must answer at the touch (a powerup picked while the finger is still on it).
// The engine's pointer is the primary button or first touch only, so no other button fires it.
class UIButtonPressHandler : public engine::Behaviour, public engine::ui::IPointerDownHandler {
public:
    ButtonPressEvent OnPress;

    void OnPointerDown(const engine::ui::PointerEventData& pointer) override;
};
