#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Rect;
struct SDL_Surface;

namespace engine::sdl {

// A trail's strip blended straight into the window's pixels, for the renderer that draws into
// them (SDL's software renderer, see PixelBlend): SDL fills each of its triangles through a
// picture of the triangle's whole box and blends that with its general blitter, which costs
// more than half a millisecond for one runner's trail across a 1080 x 1920 screen, and a
// board of specials going off flies a hundred of them at once.
//
// The strip is the trail's cross-sections from tail to head, each two corners with the
// strip's alpha there; between two sections the alpha changes evenly, as it does between the
// corners of SDL's triangles. A strip along a row of pixels (a liner's runner flies straight
// along its row) is drawn from its fade worked out once for its length, the same for every
// row it covers; a strip along a column takes one alpha a row. Any other strip is drawn
// triangle by triangle. The strip is worked out once a frame and can then be blended a part
// at a time (the drawer goes down the screen a band of rows at a time).
class TrailStrip {
public:
    struct Section {
        Vector2 left;  // in pixels from the upper-left corner, y down
        Vector2 right;
        uint8_t alpha = 0;
    };

    // Works out the strip of `sections` (two or more) in `colour` (its alpha left to the
    // sections) for a `width` x `height` target.
    void Prepare(std::span<const Section> sections, Color colour, int width, int height);
    // Blends the strip over `target` (of the size it was prepared for), only within `areas`
    // (which do not overlap). Nothing when the target does not suit PixelBlend. Several
    // threads may blend one strip at once, each in rows of its own.
    void Blend(SDL_Surface* target, std::span<const SDL_Rect> areas) const;

    // Sections that lie along a row of pixels (Row) or a column (Column), each across its
    // strip, moving one way only; any other strip is Free.
    enum class Lie { Row, Column, Free };
    static Lie LieOf(std::span<const Section> sections);

private:
    // The fade across a row strip's length.
    void PrepareRow(int width, int height);
    void BlendAlongRow(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const;
    void BlendAlongColumn(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const;
    // One triangle, its alpha changing evenly between its corners' alphas.
    void BlendTriangle(SDL_Surface* target, const Vector2 (&corners)[3], const float (&alphas)[3],
                       const std::vector<SDL_Rect>& areas) const;

    // Tail to head; along a row or a column, in the order of the pixels.
    std::vector<Section> sections_;
    Lie lie_ = Lie::Free;
    uint16_t colour_[3] = {0, 0, 0};  // blue, green, red, as the pixels hold them
    // Along a row strip, per pixel column from `firstColumn_` to `endColumn_`: the weight
    // kept of what is there (four lanes a pixel), what is added (blue, green, red times the
    // alpha, and a fourth lane), and the pixel rows covered [first, end); the rows every
    // column covers, and those any column does.
    int firstColumn_ = 0;
    int endColumn_ = 0;
    int allFrom_ = 0;
    int allTo_ = 0;
    int anyFrom_ = 0;
    int anyTo_ = 0;
    std::vector<uint16_t> keep_;
    std::vector<uint16_t> add_;
    std::vector<int> firstRow_;
    std::vector<int> endRow_;
};

}  // namespace engine::sdl
