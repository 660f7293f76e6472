/*
 * Holds a group's toggles by references that can go null, so walks over the list check them first.
 * Toggle enters and leaves the list itself.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& toggle : toggles_) {
        if (Toggle* t = toggle.get(); t != nullptr && t->isOn()) {
            on.push_back(t);
        }
    }
    return on;
}

void ToggleGroup::Add(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here, so dead ones do not pile up.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [&toggle](const Ref<Toggle>& t) { return t.get() == &toggle; })) {
        toggles_.emplace_back(&toggle);
    }
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    // Copied: a listener may change the group.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        if (Toggle* other = member.get(); other != nullptr && other != &on && other->isOn()) {
            // Set turns to the group only for a toggle going on, so this call does not recurse.
            other->Set(false, notify);
        }
    }
}

}  // namespace engine::ui
