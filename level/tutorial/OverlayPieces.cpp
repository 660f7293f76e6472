/*
 * Chooses the dark pieces that border the tutorial's open cells and the rectangles that fill the
 * rest of the screen. For a cell, the open side neighbours are gathered into a bit mask that picks
 * the piece and its turn; diagonals are looked at only when that mask is empty. The functions work
 * from their arguments alone and can be called in any order.
 */
#include "level/tutorial/OverlayPieces.h"

#include <algorithm>

namespace OverlayPieces {

// A linear search by row and column; cells off the board are simply not found.
bool IsOpen(int r, int c, const std::vector<OverlayElement>& elements) {
    return std::find(elements.begin(), elements.end(), OverlayElement(r, c)) != elements.end();
}

namespace {

// The open sides as a mask: up 1, right 2, down 4, left 8.
constexpr int kUp = 1;
constexpr int kRight = 2;
constexpr int kDown = 4;
constexpr int kLeft = 8;

// Turns the mask into a piece. Up and right make 3, which is an L turned by -90: its top side
// moves to the right and its left side to the top.
Choice BySides(int sides) {
    switch (sides) {
        case kUp:
            return {Piece::I, 0.0f};
        case kRight:
            return {Piece::I, -90.0f};
        case kDown:
            return {Piece::I, -180.0f};
        case kLeft:
            return {Piece::I, -270.0f};
        case kUp | kDown:
            return {Piece::II, 0.0f};
        // A II looks the same after half a turn, so two angles cover both of its cases.
        case kLeft | kRight:
            return {Piece::II, -90.0f};
        case kUp | kLeft:
            return {Piece::L, 0.0f};
        case kUp | kRight:
            return {Piece::L, -90.0f};
        case kDown | kRight:
            return {Piece::L, -180.0f};
        case kDown | kLeft:
            return {Piece::L, -270.0f};
        case kUp | kDown | kLeft:
            return {Piece::C, 0.0f};
        case kUp | kLeft | kRight:
            return {Piece::C, -90.0f};
        case kUp | kDown | kRight:
            return {Piece::C, -180.0f};
        case kDown | kLeft | kRight:
            return {Piece::C, -270.0f};
        // The cases above cover 1 to 14 and ForCell never passes 0, so this is 15, all four sides
        // open.
        default:
            return {Piece::O, 0.0f};
    }
}

}  // namespace

// Meant for covered cells: whether (r, c) is itself open is not tested here. Rows count downwards,
// so r - 1 is the neighbour above.
Choice ForCell(int r, int c, const std::vector<OverlayElement>& elements) {
    int sides = 0;
    for (const auto& [dr, dc, side] : {std::array{-1, 0, kUp}, std::array{0, 1, kRight},
                                       std::array{1, 0, kDown}, std::array{0, -1, kLeft}}) {
        if (IsOpen(r + dr, c + dc, elements)) {
            sides |= side;
        }
    }
    if (sides != 0) {
        return BySides(sides);
    }
    // A corner is cut where only a diagonal neighbour is open; among several, the one listed
    // last has the say.
    Choice choice;
    // There is no early exit, so a later match replaces an earlier one. With no open diagonal the
    // choice stays Plain.
    for (const OverlayElement& e : elements) {
        if (e.r == r - 1 && e.c == c - 1) {
            choice = {Piece::Corner1, 0.0f};
        } else if (e.r == r - 1 && e.c == c + 1) {
            choice = {Piece::Corner1, -90.0f};
        } else if (e.r == r + 1 && e.c == c + 1) {
            choice = {Piece::Corner1, -180.0f};
        } else if (e.r == r + 1 && e.c == c - 1) {
            choice = {Piece::Corner1, -270.0f};
        }
    }
    return choice;
}

// For an inner box from 2 to 4 across and 1 to 3 up, in a visible area of 10 by 6 from the origin,
// the top left piece spans 0 to 2 and 3 to 6. An inner edge lying on the visible edge gives pieces
// of zero size there.
std::array<Box, 8> Around(const Box& inner, const Box& visible) {
    const float x0 = inner.left;
    const float x1 = inner.right;
    const float y0 = inner.bottom;
    const float y1 = inner.top;
    return {{
        {visible.left, x0, y1, visible.top},
        {x0, x1, y1, visible.top},
        {x1, visible.right, y1, visible.top},
        {visible.left, x0, visible.bottom, y0},
        {x0, x1, visible.bottom, y0},
        {x1, visible.right, visible.bottom, y0},
        {visible.left, x0, y0, y1},
        {x1, visible.right, y0, y1},
    }};
}

}  // namespace OverlayPieces
