/*
 * Works out what a list's stored capacity and version become when its length changes, in 64-bit
 * arithmetic that is cut to the int32 range only at the end.
 */
#include "app/ProfileListLayouts.h"

#include <algorithm>
#include <limits>

#include "app/Profile.h"

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::min(value, kInt32Max));
}

}  // namespace

// Only the lengths are compared, so a list whose items changed but not their number keeps its
// version. For example, count 3, capacity 4, version 7 resized to 9 items doubles 4 to 8 to 16 and
// adds 6 changes, giving count 9, capacity 16, version 13.
StoredListLayout StoredListLayout::Resized(size_t newCount) const {
    const int64_t target = static_cast<int64_t>(std::min<size_t>(newCount, kInt32Max));
    if (target == count) {
        return *this;
    }
    int64_t grown = capacity;
    if (grown < target) {
        // Doubling a capacity of 0 would never end, so growth starts from at least 4.
        grown = std::max<int64_t>(grown, 4);
        while (grown < target) {
            grown *= 2;
        }
    }
    const int64_t changes = target > count ? target - count : int64_t{count} - target;
    return {static_cast<int32_t>(target), ClampToInt32(grown), ClampToInt32(version + changes)};
}

ProfileListLayouts ProfileListLayouts::ResizedFor(const Profile& profile) const {
    ProfileListLayouts out;
    out.lockTutorialForLevels = lockTutorialForLevels.Resized(profile.lockTutorialForLevels.size());
    out.lockTutorialForMap = lockTutorialForMap.Resized(profile.lockTutorialForMap.size());
    out.addBoostersOnNextLevel =
        addBoostersOnNextLevel.Resized(profile.addBoostersOnNextLevel.size());
    out.addMovesOnNextLevel = addMovesOnNextLevel.Resized(profile.addMovesOnNextLevel.size());
    out.rateLevels = rateLevels.Resized(profile.rateLevels.size());
    out.mapChests = mapChests.Resized(profile.mapChests.size());
    out.pendingWebhookRewards = pendingWebhookRewards.Resized(profile.pendingWebhookRewards.size());
    out.pendingRewards.reserve(profile.pendingWebhookRewards.size());
    for (size_t i = 0; i < profile.pendingWebhookRewards.size(); ++i) {
        // Layouts are matched by position. A set past the stored ones starts from an empty layout,
        // so its 3 rewards give capacity 4 and version 3.
        const StoredListLayout before =
            i < pendingRewards.size() ? pendingRewards[i] : StoredListLayout{};
        out.pendingRewards.push_back(
            before.Resized(profile.pendingWebhookRewards[i].rewards.size()));
    }
    return out;
}
