#pragma once

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

// Pictures in memory as the window makes them at their drawn size: ARGB pixels with the colour
// multiplied by alpha while they are resampled and put together, so transparent pixels mix in
// by what they cover and not by their hidden colour.
namespace SurfacePixels {

// Multiplies the colour by alpha (`to` true) or divides it back (false).
void Premultiply(SDL_Surface* surface, bool to);
// No pixel of it can be seen through.
bool Opaque(const SDL_Surface* surface);
// A new premultiplied picture of `part` of `from` (all of it when null), also premultiplied,
// resampled to `width` x `height`: halved first while more than twice the size, so each pixel
// mixes all it covers. Null on failure or for a size out of reason.
SDL_Surface* Resample(SDL_Surface* from, const SDL_Rect* part, int width, int height);
// A new picture of `from` turned counter-clockwise on screen by `quarterTurns` quarter turns
// (0 to 3), pixel for pixel: a quarter turn swaps its width and height. Null on failure.
SDL_Surface* QuarterTurned(const SDL_Surface* from, int quarterTurns);
// A texture of the premultiplied picture (which it takes back to straight alpha): without
// alpha when nothing of it can be seen through, so it can be copied without blending. Null
// on failure.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* premultiplied);

}  // namespace SurfacePixels

}  // namespace engine::sdl
