/*
 * Keeps the points each trail's object has passed: Follow empties the path after a clear, drops
 * expired points, then adds a point or refreshes the last one. Prune belongs after a frame's
 * Follow calls, since it removes the paths whose frame number differs.
 */
#include "engine/sdl/TrailPaths.h"

#include <algorithm>

#include "engine/render/TrailRenderer.h"

namespace engine::sdl {

const TrailPaths::Path& TrailPaths::Follow(const TrailRenderer& trail, Vector3 position, double now,
                                           uint64_t frame) {
    Path& path = paths_[&trail];
    if (path.clearCount != trail.clearCount()) {
        path.points.clear();
        path.clearCount = trail.clearCount();
    }
    path.now = now;
    path.frame = frame;
    const double oldest = now - static_cast<double>(std::max(trail.time(), 0.0f));
    std::erase_if(path.points, [oldest](const Point& point) { return point.time < oldest; });
    if (trail.emitting()) {
        const bool moved = path.points.empty() || path.points.back().position.x != position.x ||
                           path.points.back().position.y != position.y;
        if (moved) {
            path.points.push_back({position, now});
        } else {
            // A resting object keeps its last point's time current, so that point does not expire.
            // Height along z does not count as movement.
            path.points.back().time = now;
        }
    }
    return path;
}

void TrailPaths::Prune(uint64_t frame) {
    std::erase_if(paths_, [frame](const auto& item) { return item.second.frame != frame; });
}

}  // namespace engine::sdl
