/*
 * Shrinks, turns and uploads pictures by working on their 32-bit pixels in memory. A picture is
 * premultiplied first, then resampled and perhaps turned, and MakeTexture finally divides the
 * colour back and copies it to the renderer. The loops read each pixel as one number with alpha in
 * the top byte, so surfaces must be ARGB8888. Resample and QuarterTurned return new surfaces that
 * the caller frees, and leave their input to its owner.
 */
#include "engine/sdl/SurfacePixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine::sdl::SurfacePixels {

namespace {

// The largest picture made, in pixels along a side.
constexpr int kMaxSide = 4096;

SDL_Surface* NewPicture(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// Works in place and skips opaque pixels, which are the same in both forms. Rounding can cost a
// step: 200 at alpha 128 becomes 100, and dividing back gives 199. The cap at 255 catches colour
// that rounding has left above its alpha, and alpha 0 gives colour 0 instead of a division by
// zero.
void Premultiply(SDL_Surface* surface, bool to) {
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 255) {
                continue;
            }
            uint32_t out = a << 24;
            for (int shift : {16, 8, 0}) {
                const uint32_t v = (p >> shift) & 0xffu;
                const uint32_t scaled =
                    to ? (v * a + 127) / 255 : (a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
                out |= scaled << shift;
            }
            row[x] = out;
        }
    }
}

// Stops at the first pixel whose alpha is below 255.
bool Opaque(const SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] >> 24) != 255) {
                return false;
            }
        }
    }
    return true;
}

SDL_Surface* Resample(SDL_Surface* from, const SDL_Rect* part, int width, int height) {
    if (from == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return nullptr;
    }
    SDL_Surface* source = from;
    if (part != nullptr) {
        if (part->w <= 0 || part->h <= 0) {
            return nullptr;
        }
        source = NewPicture(part->w, part->h);
        if (source == nullptr) {
            return nullptr;
        }
        // Without blending, the blit copies colour and alpha as they are; blending would mix them
        // into the empty picture. The mode stays set on `from`.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect whole = *part;
        SDL_BlitSurface(from, &whole, source, nullptr);
    }
    SDL_Surface* current = source;
    // A linear stretch mixes only neighbouring pixels, so one big reduction would skip some. Each
    // side stops at its target: 1000 by 300 to 100 by 100 goes through 500 by 150, 250 by 100 and
    // 125 by 100, and the last stretch does the rest.
    while (current->w >= 2 * width || current->h >= 2 * height) {
        SDL_Surface* half =
            NewPicture(std::max(width, current->w / 2), std::max(height, current->h / 2));
        // A failed halving is not fatal: the final stretch starts from the last good picture.
        if (half == nullptr || SDL_SoftStretchLinear(current, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            break;
        }
        // `from` belongs to the caller; the cut-out part and the halves belong to this function
        // and are freed once replaced.
        if (current != from) {
            SDL_FreeSurface(current);
        }
        current = half;
    }
    // This runs even when the size already fits, so the result is a separate surface and never
    // `from` itself.
    SDL_Surface* made = NewPicture(width, height);
    if (made != nullptr && SDL_SoftStretchLinear(current, nullptr, made, nullptr) != 0) {
        SDL_FreeSurface(made);
        made = nullptr;
    }
    if (current != from) {
        SDL_FreeSurface(current);
    }
    return made;
}

SDL_Surface* QuarterTurned(const SDL_Surface* from, int quarterTurns) {
    if (from == nullptr) {
        return nullptr;
    }
    const int turns = ((quarterTurns % 4) + 4) % 4;
    const int w = from->w;
    const int h = from->h;
    SDL_Surface* made = turns % 2 == 0 ? NewPicture(w, h) : NewPicture(h, w);
    if (made == nullptr) {
        return nullptr;
    }
    auto pixel = [from](int x, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                 y * from->pitch)[x];
    };
    // The loop walks the new picture and looks up where each pixel came from, so each one is
    // written exactly once.
    for (int y = 0; y < made->h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(made->pixels) + y * made->pitch);
        for (int x = 0; x < made->w; ++x) {
            // Where the made pixel comes from, rows counted downward as the picture keeps them.
            switch (turns) {
                // One turn puts the old top right corner, (w - 1, 0), at the new top left. Three
                // turns put the old bottom left corner there.
                case 1:
                    row[x] = pixel(w - 1 - y, x);
                    break;
                case 2:
                    row[x] = pixel(w - 1 - x, h - 1 - y);
                    break;
                case 3:
                    row[x] = pixel(y, h - 1 - x);
                    break;
                default:
                    row[x] = pixel(x, y);
                    break;
            }
        }
    }
    return made;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* premultiplied) {
    if (premultiplied == nullptr) {
        return nullptr;
    }
    // Blending multiplies by alpha itself, so premultiplied colour would come out too dark. The
    // surface passed in is changed even if no texture can be made, and it stays the caller's to
    // free.
    Premultiply(premultiplied, false);
    const bool opaque = Opaque(premultiplied);
    // Both formats use four bytes a pixel with the colour in the same places, so the same pixels
    // and pitch serve either one.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STATIC, premultiplied->w, premultiplied->h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, premultiplied->pixels, premultiplied->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace engine::sdl::SurfacePixels
