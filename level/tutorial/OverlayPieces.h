#pragma once

#include <array>
#include <vector>

#include "level/tutorial/OverlayElement.h"

// How the tutorial's darkening is cut around the open cells: which dark piece covers each cell
// next to them, turned which way, and the eight dark rectangles that cover the rest of the
// screen around a box. Each edge piece is a dark square whose sides (or corner) bordering open
// cells are cut back at rotation 0 as follows, and is turned clockwise by the angle's size:
//   I       the top side
//   II      the top and bottom sides
//   L       the top and left sides
//   C       the top, bottom and left sides
//   O       all four sides
//   Corner1 the top-left corner
namespace OverlayPieces {

enum class Piece { Plain, I, II, L, C, O, Corner1 };

struct Choice {
    Piece piece = Piece::Plain;
    // Degrees, counter-clockwise as the engine turns things: the table's angles are 0 or
    // negative, clockwise turns on screen.
    float rotation = 0.0f;

    bool operator==(const Choice&) const = default;
};

// The piece of the covered cell (r, c). The open side neighbours decide; only when none is
// open does an open diagonal neighbour (the one listed last in `elements`) make a corner.
Choice ForCell(int r, int c, const std::vector<OverlayElement>& elements);

bool IsOpen(int r, int c, const std::vector<OverlayElement>& elements);

// An upright rectangle of the world.
struct Box {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float centreX() const { return 0.5f * (left + right); }
    float centreY() const { return 0.5f * (bottom + top); }
    bool operator==(const Box&) const = default;
};

// The eight rectangles between `inner` and the visible edges, in the order they are laid:
// top left, top middle, top right, bottom left, bottom middle, bottom right, middle left,
// middle right. With the inner box inside the visible area they and the box tile that area
// without overlap.
std::array<Box, 8> Around(const Box& inner, const Box& visible);

}  // namespace OverlayPieces
