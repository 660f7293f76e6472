#pragma once

#include "engine/core/Math.h"

struct SDL_Rect;
struct SDL_Surface;

namespace engine::sdl {

// Blending done on the window's own pixels, for the renderer that draws into them (SDL's
// software renderer): a picture copied with a colour or alpha of its own (a window fading in
// or out) takes SDL's general per-pixel blitter there, and a full-screen dim as a picture
// takes as long again; these do the same arithmetic several times faster (four pixels at a
// time, eight where the processor can), for pictures and windows of 32-bit pixels with 8-bit
// red, green and blue (X/ARGB8888). Threads may blend into one window at once, each in rows of
// its own.
namespace PixelBlend {

// The surface's pixels are laid out as these functions take them.
bool Suits(const SDL_Surface* surface);

// `color` (straight alpha) over `area` of `target`, clipped to it.
void Fill(SDL_Surface* target, const SDL_Rect& area, Color color);

// `source` (straight alpha; opaque without an alpha mask), from its pixel (fromX, fromY)
// on, over `area` of `target` (clipped to it, and to the source), each pixel multiplied by
// `tint` (colour and alpha) first.
void Copy(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* source, int fromX,
          int fromY, Color tint);

}  // namespace PixelBlend

}  // namespace engine::sdl
