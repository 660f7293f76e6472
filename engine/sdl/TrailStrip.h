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
// strip's colour and alpha there; between two sections both change evenly, as they do between
// the corners of SDL's triangles. A strip along a row of pixels (a liner's runner flies
// straight along its row) is drawn from its colours and fade worked out once for its length,
// the same for every row it covers; a strip along a column takes one colour and alpha a row.
// Any other strip is drawn triangle by triangle. A strip of one colour (every runner's) mixes
// no colours: that is decided once for the strip. The strip is worked out once a frame and
// can then be blended a part at a time (the drawer goes down the screen a band of rows at a
// time).
class TrailStrip {
public:
    struct Section {
        Vector2 left;  // in pixels from the upper-left corner, y down
        Vector2 right;
        uint8_t alpha = 0;
        // The strip's colour there.
        uint8_t red = 255;
        uint8_t green = 255;
        uint8_t blue = 255;
    };

    // Works out the strip of `sections` (two or more) for a `width` x `height` target.
    void Prepare(std::span<const Section> sections, int width, int height);
    // Blends the strip over `target` (of the size it was prepared for), only within `areas`
    // (which do not overlap). Nothing when the target does not suit PixelBlend. Several
    // threads may blend one strip at once, each in rows of its own.
    void Blend(SDL_Surface* target, std::span<const SDL_Rect> areas) const;

    // Sections that lie along a row of pixels (Row) or a column (Column), each across its
    // strip, moving one way only; any other strip is Free.
    enum class Lie { Row, Column, Free };
    static Lie LieOf(std::span<const Section> sections);

private:
    // A triangle's corner: where it is, its alpha and its blue, green and red.
    struct Corner {
        Vector2 at;
        float alpha = 0.0f;
        float colour[3] = {0.0f, 0.0f, 0.0f};
    };

    // The colours and fade across a row strip's length.
    void PrepareRow(int width, int height);
    // How far the pixel column whose centre is at `centre` lies from section `k` to the next,
    // `k` first moved on to the last section at or before it (columns are taken left to right).
    float AcrossRow(float centre, size_t& k) const;
    // A row strip of more than one colour: its columns' colours, once their fade is set.
    void MixRowColours();
    void BlendAlongRow(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const;
    void BlendAlongColumn(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const;
    // One triangle, its colour and alpha changing evenly between its corners'.
    void BlendTriangle(SDL_Surface* target, const Corner (&corners)[3],
                       const std::vector<SDL_Rect>& areas) const;
    // Blue, green and red between sections `a` and `b`, at `t` of the way from `a`.
    static void ColourBetween(const Section& a, const Section& b, float t, uint16_t (&bgr)[3]);

    // Tail to head; along a row or a column, in the order of the pixels.
    std::vector<Section> sections_;
    Lie lie_ = Lie::Free;
    // Every section of one colour, and that colour: blue, green, red, as the pixels hold them.
    bool oneColour_ = true;
    uint16_t colour_[3] = {0, 0, 0};
    // Along a row strip, per pixel column from `firstColumn_` to `endColumn_`: the weight
    // kept of what is there (four lanes a pixel), what is added (the column's blue, green, red
    // times its alpha, and a fourth lane), and the pixel rows covered [first, end); the rows every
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
