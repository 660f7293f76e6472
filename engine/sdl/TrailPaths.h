#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class TrailRenderer;
}

namespace engine::sdl {

// The paths the trail renderers' objects have taken: the window records where each trail's
// object was, frame by frame on the game clock, and draws the path as a strip that narrows
// from the trail's start width to its end width and fades out towards its tail.
class TrailPaths {
public:
    struct Point {
        Vector3 position;
        double time = 0.0;  // game clock when the object was there
    };
    struct Path {
        std::vector<Point> points;  // oldest first; the last is the object now
        double now = 0.0;
        uint64_t clearCount = 0;
        uint64_t frame = 0;  // the frame it was last followed on
    };

    // Follows the trail's object to `position` at game time `now` on frame `frame`: the point
    // is added while the trail emits (a still object adds none), points older than the
    // trail's time go, and a cleared trail starts afresh.
    const Path& Follow(const TrailRenderer& trail, Vector3 position, double now, uint64_t frame);
    // Forgets the trails that were not followed on `frame` (their objects are gone or hidden).
    void Prune(uint64_t frame);
    size_t size() const { return paths_.size(); }

private:
    std::unordered_map<const TrailRenderer*, Path> paths_;
};

}  // namespace engine::sdl
