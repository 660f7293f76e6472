#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A widget that clicks: a press and a release on the same button, while it is interactable
// (and no drag took the press over in between).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(const PointerEventData& pointer) override;

private:
    Event<> onClick_;
};

}  // namespace engine::ui
