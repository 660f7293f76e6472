#include "engine/sdl/StillBackdrop.h"

#include <algorithm>

namespace engine::sdl {

namespace {

size_t CommonLead(const std::vector<StillBackdrop::Item>& a,
                  const std::vector<StillBackdrop::Item>& b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) {
        ++i;
    }
    return i;
}

}  // namespace

StillBackdrop::Plan StillBackdrop::Next(const std::vector<Item>& items, const View& view) {
    if (view != view_) {
        cached_.clear();
        previous_.clear();
        view_ = view;
    }
    const size_t still = CommonLead(items, previous_);
    const bool steady = still == previousStill_;
    previous_.assign(items.begin(), items.end());
    previousStill_ = still;

    const bool valid = !cached_.empty() && CommonLead(items, cached_) == cached_.size();
    const bool grown = still >= cached_.size() + kMinItems;
    if (valid && !(grown && steady)) {
        return {cached_.size(), false};
    }
    // A picture that no longer holds is made again at once from what stayed: that frame
    // costs what a frame without it would, and the frames after it are cheap again.
    if (still >= kMinItems && (steady || !valid)) {
        cached_.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(still));
        return {still, true};
    }
    cached_.clear();
    return {0, false};
}

}  // namespace engine::sdl
