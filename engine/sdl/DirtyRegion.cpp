/*
 * Compares the footprints of two frames and turns the differences into a small set of rectangles
 * to redraw. Changed pairs footprints by key and gives raw pixel bounds, which may overlap or
 * reach off the screen. Cover clips such bounds, marks the tiles they touch and joins those tiles
 * into rectangles that do not overlap, so Area can add them up without counting a pixel twice.
 * Nothing is kept between calls: the caller holds on to both frames' lists.
 */
#include "engine/sdl/DirtyRegion.h"

#include <algorithm>
#include <unordered_map>

namespace engine::sdl::DirtyRegion {

std::vector<PixelRect> Changed(const std::vector<Footprint>& before,
                               const std::vector<Footprint>& now) {
    std::vector<PixelRect> areas;
    // Where each keyed thing was drawn last frame.
    std::unordered_map<const void*, size_t> was;
    was.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].key) {
            // With a key used twice, emplace keeps the first index; the later one stays unmatched
            // and its bounds are added by the last loop.
            was.emplace(before[i].key, i);
        }
    }
    std::vector<bool> matched(before.size(), false);
    // The latest place in last frame's order among the things seen so far: a thing found
    // before that place has swapped order with one of them.
    size_t latest = 0;
    bool any = false;
    for (const Footprint& print : now) {
        const auto found = print.key ? was.find(print.key) : was.end();
        // A null key, a new key or a key already paired in this frame has no old footprint to
        // compare with, so only its present bounds are added.
        if (found == was.end() || matched[found->second]) {
            areas.push_back(print.bounds);
            continue;
        }
        const size_t index = found->second;
        matched[index] = true;
        const Footprint& old = before[index];
        // With A, B, C last frame and C, A, B now, C sets latest to 2, then A (0) and B (1) are
        // reported. C need not be: of two things that swapped, the one met later is reported.
        const bool reordered = any && index < latest;
        if (!any || index > latest) {
            latest = index;
        }
        any = true;
        if (reordered || !print.SameLook(old)) {
            areas.push_back(old.bounds);
            areas.push_back(print.bounds);
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!matched[i]) {
            areas.push_back(before[i].bounds);
        }
    }
    std::erase_if(areas, [](const PixelRect& r) { return r.empty(); });
    return areas;
}

std::vector<PixelRect> Cover(const std::vector<PixelRect>& areas, int width, int height, int tile) {
    std::vector<PixelRect> rects;
    if (width <= 0 || height <= 0 || tile <= 0) {
        return rects;
    }
    // Rounds up so that a partial tile at the edge counts: width 100 with tile 32 gives 4 columns,
    // the last 4 pixels wide.
    const int columns = (width + tile - 1) / tile;
    const int rows = (height + tile - 1) / tile;
    std::vector<uint8_t> touched(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (const PixelRect& area : areas) {
        const int left = std::max(area.x, 0);
        const int top = std::max(area.y, 0);
        const int right = std::min(area.x + area.w, width);
        const int bottom = std::min(area.y + area.h, height);
        if (left >= right || top >= bottom) {
            continue;
        }
        // The right and bottom edges are exclusive, hence the - 1: an area ending at x = 64 with
        // tile 32 touches column 1 last, not column 2.
        for (int r = top / tile; r <= (bottom - 1) / tile; ++r) {
            std::fill_n(touched.begin() + r * columns + left / tile,
                        (right - 1) / tile - left / tile + 1, uint8_t{1});
        }
    }
    // Runs of touched squares per row; a run just like one in the row above extends it.
    std::vector<size_t> open;  // rects that reach the row above, by index
    for (int r = 0; r < rows; ++r) {
        std::vector<size_t> next;
        const int y = r * tile;
        const int h = std::min(tile, height - y);
        for (int c = 0; c < columns;) {
            if (!touched[static_cast<size_t>(r * columns + c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && touched[static_cast<size_t>(r * columns + c)]) {
                ++c;
            }
            const int x = start * tile;
            const int w = std::min(c * tile, width) - x;
            const auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
                // Both x and width must agree, or the joined shape would not be a rectangle.
                return rects[i].x == x && rects[i].w == w;
            });
            if (above != open.end()) {
                rects[*above].h += h;
                next.push_back(*above);
            } else {
                rects.push_back({x, y, w, h});
                next.push_back(rects.size() - 1);
            }
        }
        // A rectangle that was not extended in this row drops out here, so a later row cannot grow
        // it across a gap.
        open = std::move(next);
    }
    return rects;
}

int64_t Area(const std::vector<PixelRect>& rects) {
    int64_t area = 0;
    for (const PixelRect& r : rects) {
        // The cast comes before the product, so large sides multiply in 64 bits; a negative side
        // counts as 0.
        area += static_cast<int64_t>(std::max(r.w, 0)) * std::max(r.h, 0);
    }
    return area;
}

}  // namespace engine::sdl::DirtyRegion
