/*
 * Checks two steps of finding what part of a screen to redraw: Changed compares the footprints of
 * before and now and gives the rects where they differ, and Cover turns areas into rects built
 * from grid squares and clipped to the screen. Both tests run a table of named cases and compare
 * whole vectors, so the order of the rects counts too.
 */
#include "engine/sdl/DirtyRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdl::DirtyRegion::Footprint;
using engine::sdl::DirtyRegion::PixelRect;
namespace dirty = engine::sdl::DirtyRegion;

// Three renderers' identities and two pictures.
const int kA = 0, kB = 0, kC = 0;
// Only the addresses matter, as distinct identities; the zeros are not read.
const int kPicture = 0, kOther = 0;

Footprint At(const void* key, PixelRect bounds, const void* picture = &kPicture) {
    Footprint print;
    print.key = key;
    print.bounds = bounds;
    print.place = bounds;
    print.picture = picture;
    return print;
}

// Changes the colour of a copy, so it differs from the original in that field alone.
Footprint Faded(Footprint print) {
    print.colour = 0xffffff80u;
    return print;
}

const PixelRect kLeft{0, 0, 10, 10};
const PixelRect kRight{20, 0, 10, 10};
// Overlaps kLeft in 8 of its 10 columns, while kRight touches neither.
const PixelRect kMoved{2, 0, 10, 10};

TEST(DirtyRegionTest, ChangedIsWhereThingsCameWentMovedChangedOrSwappedOrder) {
    struct Case {
        std::string what;
        std::vector<Footprint> before;
        std::vector<Footprint> now;
        std::vector<PixelRect> changed;
    };
    // A thing that changed in place gives its rect twice, as old and as new place. When A and B
    // swap, A is now the later one and alone is reported; B and C count as kept.
    const std::vector<Case> cases = {
        {"nothing changed",
         {At(&kA, kLeft), At(&kB, kRight)},
         {At(&kA, kLeft), At(&kB, kRight)},
         {}},
        {"moved: old and new place", {At(&kA, kLeft)}, {At(&kA, kMoved)}, {kLeft, kMoved}},
        {"another picture", {At(&kA, kLeft)}, {At(&kA, kLeft, &kOther)}, {kLeft, kLeft}},
        {"faded", {At(&kA, kLeft)}, {Faded(At(&kA, kLeft))}, {kLeft, kLeft}},
        {"came", {At(&kA, kLeft)}, {At(&kA, kLeft), At(&kB, kRight)}, {kRight}},
        {"went", {At(&kA, kLeft), At(&kB, kRight)}, {At(&kB, kRight)}, {kLeft}},
        {"unkeyed things never stay", {At(nullptr, kLeft)}, {At(nullptr, kLeft)}, {kLeft, kLeft}},
        {"the later of two that swapped order",
         {At(&kA, kLeft), At(&kB, kMoved), At(&kC, kRight)},
         {At(&kB, kMoved), At(&kA, kLeft), At(&kC, kRight)},
         {kLeft, kLeft}},
        {"an empty footprint shows nothing", {At(&kA, {5, 5, 0, 4})}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dirty::Changed(c.before, c.now), c.changed) << c.what;
    }
}

TEST(DirtyRegionTest, CoverJoinsTouchedSquaresIntoFewRectsInsideTheScreen) {
    struct Case {
        std::string what;
        std::vector<PixelRect> areas;
        std::vector<PixelRect> cover;
    };
    // A 100 x 70 screen in 16-pixel squares: the last column and row are cut short.
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"inside one square", {{3, 3, 4, 4}}, {{0, 0, 16, 16}}},
        {"across squares", {{10, 10, 10, 10}}, {{0, 0, 32, 32}}},
        {"overlapping areas once", {{0, 0, 10, 10}, {4, 4, 10, 10}}, {{0, 0, 16, 16}}},
        {"apart: a rect each", {{0, 0, 8, 8}, {40, 0, 8, 8}}, {{0, 0, 16, 16}, {32, 0, 16, 16}}},
        {"an L: a row and a column",
         {{0, 0, 40, 8}, {0, 0, 8, 40}},
         {{0, 0, 48, 16}, {0, 16, 16, 32}}},
        {"off the edges: clipped", {{-20, 60, 200, 30}}, {{0, 48, 100, 22}}},
        {"wholly off screen", {{200, 0, 10, 10}, {0, -30, 10, 10}}, {}},
    };
    for (const Case& c : cases) {
        // 100 is 6 * 16 + 4 and 70 is 4 * 16 + 6, so the last column is 4 wide and the last row 6
        // high. The area from y = 60 past the bottom starts in the row at 48 and is cut to 70 - 48
        // = 22 high.
        const std::vector<PixelRect> cover = dirty::Cover(c.areas, 100, 70, 16);
        EXPECT_EQ(cover, c.cover) << c.what;
        EXPECT_EQ(dirty::Area(cover), dirty::Area(c.cover)) << c.what;
    }
}

}  // namespace
