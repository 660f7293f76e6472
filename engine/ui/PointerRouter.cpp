/*
 * Compares each frame's pointer state and hit widget with what it remembers, and calls the
 * handlers for the difference. Route settles hover first, then takes one step of the press: begin,
 * hold or release. Press picks the objects for down, click and drag and keeps them until EndPress;
 * Hold may withdraw the first two when a drag starts, and Release delivers up, then click, then
 * the drag's end.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// A handler hears events while its object is active and, for a behaviour, while it is on.
bool Listening(const GameObject& object, const void* handler, const Component* component) {
    if (handler == nullptr || !object.activeInHierarchy() || object.destroyRequested()) {
        return false;
    }
    // A component that is not a Behaviour has no switch to test, so it counts as on.
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour == nullptr || behaviour->enabled();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (Handler* handler : object.GetComponents<Handler>()) {
        if (Listening(object, handler, dynamic_cast<const Component*>(handler))) {
            return true;
        }
    }
    return false;
}

// Calls `call` on each listening handler of the object.
template <class Handler, class Call>
void Deliver(GameObject* object, Call call) {
    if (object == nullptr) {
        return;
    }
    for (Handler* handler : object->GetComponents<Handler>()) {
        if (Listening(*object, handler, dynamic_cast<const Component*>(handler))) {
            call(*handler);
        }
    }
}

// The object of `hit` or the nearest one above it, up to its canvas, with a listening
// handler; null without one.
template <class Handler>
GameObject* FindHandler(RectTransform* hit) {
    if (hit == nullptr) {
        return nullptr;
    }
    const Canvas* canvas = hit->canvas();
    for (Transform* t = &hit->transform(); t != nullptr; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (HasHandler<Handler>(object)) {
            return &object;
        }
        // The canvas's own object is tested before the walk stops, so a handler on it is still
        // found.
        if (canvas != nullptr && &object == &canvas->gameObject()) {
            break;
        }
    }
    return nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [object](const Ref<GameObject>& entry) { return entry.get() == object; });
}

}  // namespace

void PointerRouter::Route(const Input& input, RectTransform* hit) {
    const Vector2 position = input.pointerPosition();
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    data.delta = position - lastPosition_;
    data.hit = hit;
    // hit_ can read null while hovered_ still has entries; with a null hit the first test then
    // sees no change, and the second still lets the exits go out.
    if (hit_.get() != hit || (hit == nullptr && !hovered_.empty())) {
        UpdateHover(hit, data);
    }
    if (input.pointerPressed()) {
        Press(hit, data);
    } else if (input.pointerHeld() && pressing_) {
        Hold(data);
    } else if (input.pointerReleased() && pressing_) {
        Release(hit, data);
    } else if (!input.pointerHeld() && pressing_) {
        // The button let go unseen (the window lost focus): the press ends without a click.
        data.hit = nullptr;
        Release(nullptr, data);
    }
    lastPosition_ = position;
}

void PointerRouter::UpdateHover(RectTransform* hit, const PointerEventData& data) {
    // Set before any handler runs, so InterfaceSystem::pointerTarget already gives the new widget
    // inside an enter or exit.
    hit_ = hit;
    nextHovered_.clear();
    if (hit != nullptr) {
        const Canvas* canvas = hit->canvas();
        for (Transform* t = &hit->transform(); t != nullptr; t = t->parent()) {
            nextHovered_.emplace_back(&t->gameObject());
            if (canvas != nullptr && &t->gameObject() == &canvas->gameObject()) {
                break;
            }
        }
    }
    // Exits from the innermost out, then enters from the outermost in.
    for (const Ref<GameObject>& left : hovered_) {
        // An object in both lists hears nothing: moving from one child of a panel to another exits
        // the first child and enters the second, while the panel stays hovered.
        if (GameObject* object = left.get(); object && !Contains(nextHovered_, object)) {
            Deliver<IPointerExitHandler>(object, [&](auto& h) { h.OnPointerExit(data); });
        }
    }
    for (auto it = nextHovered_.rbegin(); it != nextHovered_.rend(); ++it) {
        if (GameObject* object = it->get(); object && !Contains(hovered_, object)) {
            Deliver<IPointerEnterHandler>(object, [&](auto& h) { h.OnPointerEnter(data); });
        }
    }
    hovered_.swap(nextHovered_);
}

void PointerRouter::Press(RectTransform* hit, const PointerEventData& pressed) {
    EndPress();
    // pressing_ stays false here, so holding and releasing such a press sends the widgets nothing.
    if (hit == nullptr) {
        return;  // a press on the world
    }
    pressing_ = true;
    pressPosition_ = pressed.position;
    PointerEventData data = pressed;
    // Route filled this in from the press before, so it is replaced with where this one began.
    data.pressPosition = pressed.position;
    // Each kind of handler is looked up on its own, so a button can take the down and click while
    // a scroll view above it takes the drag.
    down_ = FindHandler<IPointerDownHandler>(hit);
    click_ = FindHandler<IPointerClickHandler>(hit);
    drag_ = FindHandler<IDragHandler>(hit);
    Deliver<IPointerDownHandler>(down_.get(), [&](auto& h) { h.OnPointerDown(data); });
    Deliver<IDragHandler>(drag_.get(), [&](auto& h) { h.OnDragPressed(data); });
}

void PointerRouter::Hold(const PointerEventData& data) {
    GameObject* dragged = drag_.get();
    if (dragged == nullptr) {
        return;
    }
    if (!dragging_) {
        // Measured from where the press began, not from the last frame, so slow movement adds up:
        // an offset of (6, 8) has length 10 and starts the drag.
        if ((data.position - pressPosition_).Length() < InterfaceSystem::kDragThreshold) {
            return;
        }
        dragging_ = true;
        Deliver<IDragHandler>(dragged, [&](auto& h) { h.OnBeginDrag(data); });
        // The drag takes the press over from a widget below it (a button in a scroll view).
        if (click_.get() != dragged) {
            click_ = nullptr;
        }
        if (GameObject* pressed = down_.get(); pressed != nullptr && pressed != dragged) {
            // Cleared before the call, so the release does not send this object a second up.
            down_ = nullptr;
            Deliver<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
        }
    }
    Deliver<IDragHandler>(drag_.get(), [&](auto& h) { h.OnDrag(data); });
}

void PointerRouter::Release(RectTransform* hit, const PointerEventData& data) {
    // Copied out first because EndPress clears the members; the handlers below then run with the
    // press already over.
    GameObject* pressed = down_.get();
    GameObject* clicked = click_.get();
    GameObject* dragged = dragging_ ? drag_.get() : nullptr;
    EndPress();
    Deliver<IPointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
    // The nearest click handler at the release must be the one found at the press, so sliding from
    // a button's label to its icon still clicks, while a null hit never does.
    if (clicked != nullptr && FindHandler<IPointerClickHandler>(hit) == clicked) {
        Deliver<IPointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(data); });
    }
    Deliver<IDragHandler>(dragged, [&](auto& h) { h.OnEndDrag(data); });
}

void PointerRouter::EndPress() {
    pressing_ = false;
    dragging_ = false;
    down_ = nullptr;
    click_ = nullptr;
    drag_ = nullptr;
}

}  // namespace engine::ui
