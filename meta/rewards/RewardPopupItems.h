#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

// What the reward popups do with the row of items they made for one showing, whichever
// reward item they are (a MissionReward, a NotificationReward).
namespace RewardPopupItems {

// Some item still flies out or bounces where it landed.
template <typename Item>
bool AnyShowing(const std::vector<engine::Ref<Item>>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item && item->IsShowAnimationPlaying(); });
}

// Some item is still on its way off (it switches itself off where it lands).
template <typename Item>
bool AnyFlying(const std::vector<engine::Ref<Item>>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item && item->gameObject().activeSelf(); });
}

// Removes the items of the last showing, and forgets them.
template <typename Item>
void DestroyAll(engine::Engine& engine, std::vector<engine::Ref<Item>>& items) {
    for (const engine::Ref<Item>& item : items) {
        if (Item* old = item.get()) {
            engine.Destroy(&old->gameObject());
        }
    }
    items.clear();
}

// Sends every item off, `gapMs` milliseconds apart, the last first.
template <typename Item>
void SendOff(const std::vector<engine::Ref<Item>>& items, int gapMs) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        if (Item* item = items[static_cast<size_t>(i)].get()) {
            item->PlayHideAnimation((n - 1 - i) * gapMs);
        }
    }
}

}  // namespace RewardPopupItems
