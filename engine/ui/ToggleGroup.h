#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"

namespace engine::ui {

class Toggle;

// Toggles of which at most one is on (tabs, pages): switching one on switches the others off.
// Without `allowSwitchOff` the one that is on stays on when it is clicked again.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    // The toggles of the group that are on.
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // `on` was switched on: the others go off, telling their listeners when `notify` is set.
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
