#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

// The pointer as a widget hears it, in screen pixels from the lower left corner.
struct PointerEventData {
    Vector2 position;
    // Where the press now held began.
    Vector2 pressPosition;
    // Moved since the last frame.
    Vector2 delta;
    // The topmost widget under the pointer that catches it, or null.
    RectTransform* hit = nullptr;
};

// What a behaviour (or other component) on a widget implements to hear the pointer. The
// interface finds the topmost widget under the pointer and gives each event to the nearest
// widget at or above it (towards its canvas) that has a component listening for it; a
// behaviour that is switched off, or whose object is, hears nothing.

// The pointer came onto the widget or one of its children.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& pointer) = 0;
};

// The pointer left the widget and its children.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& pointer) = 0;
};

// The button went down on the widget.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

// The button that went down on the widget came up (wherever the pointer is by then), or a
// drag of another widget took the press over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

// The button went down and came up on the widget, and no drag took the press over between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

// A press on the widget moved further than InterfaceSystem::kDragThreshold pixels while held:
// begin, each frame it moves, and its release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // The button went down on the widget or below it: a drag may follow (a scroll view stops
    // where it is).
    virtual void OnDragPressed(const PointerEventData& /*pointer*/) {}
    virtual void OnBeginDrag(const PointerEventData& /*pointer*/) {}
    virtual void OnDrag(const PointerEventData& pointer) = 0;
    virtual void OnEndDrag(const PointerEventData& /*pointer*/) {}
};

}  // namespace engine::ui
