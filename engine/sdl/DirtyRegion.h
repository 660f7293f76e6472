#pragma once

#include <cstdint>
#include <vector>

namespace engine::sdl {

// Which parts of the window must be drawn again when the window keeps its last frame: each
// drawn thing leaves a footprint (where it lands and how it looks), and wherever a footprint
// came, went, moved or changed, the pixels below it may differ from the last frame.
namespace DirtyRegion {

// Whole pixels, from the upper-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool Overlaps(const PixelRect& other) const {
        return x < other.x + other.w && other.x < x + w && y < other.y + other.h && other.y < y + h;
    }
    bool operator==(const PixelRect&) const = default;
};

// One thing drawn in a frame. `key` says which thing it is from frame to frame (its
// renderer); a null key is a thing that is never the same twice (a particle, a trail).
struct Footprint {
    const void* key = nullptr;
    PixelRect bounds;  // every pixel it may touch
    // How it is drawn: two footprints with the same key and look draw the same pixels.
    const void* picture = nullptr;
    PixelRect place;
    float rotation = 0.0f;
    uint32_t colour = 0;
    uint8_t flip = 0;
    bool SameLook(const Footprint& other) const {
        return picture == other.picture && place == other.place && rotation == other.rotation &&
               colour == other.colour && flip == other.flip && bounds == other.bounds;
    }
};

// The areas where the frame `now` (back to front) may differ from the frame `before`: the
// old and new bounds of whatever came, went or changed its look, and of whatever now lies
// in another order against the things it was drawn with.
std::vector<PixelRect> Changed(const std::vector<Footprint>& before,
                               const std::vector<Footprint>& now);

// The areas as few rectangles of whole `tile`-sized squares (clipped to a `width` x `height`
// screen) that cover them: rows of touched squares, with equal rows one under the other
// joined.
std::vector<PixelRect> Cover(const std::vector<PixelRect>& areas, int width, int height, int tile);

// Pixels the rectangles hold (they do not overlap when they come from Cover).
int64_t Area(const std::vector<PixelRect>& rects);

}  // namespace DirtyRegion

}  // namespace engine::sdl
