/*
 * Checks the blending of a plain colour and of a picture onto a window surface, colour channel by
 * colour channel. Both tests paint a small surface with seeded noise, clone it before drawing and
 * then compare the result with arithmetic done on the clone; pictures are also compared with SDL's
 * own blit onto another clone. Areas that reach past the window or the picture test the clipping,
 * and pixels outside them must stay as they were. The fixed seeds make a failure repeat with the
 * same pixels.
 */
#include "engine/sdl/PixelBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

namespace {

using engine::Color;
using engine::sdl::PixelBlend::Copy;
using engine::sdl::PixelBlend::Fill;

// Lets unique_ptr own a surface, so that it is freed even when a failed ASSERT leaves the test
// early.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A surface of random pixels (random alpha too, where it has alpha).
Surface Noise(int width, int height, uint32_t format, std::mt19937& random) {
    // The format must have four bytes to a pixel, because the rows are filled as uint32_t. The
    // generator is passed by reference and moves on, so two surfaces made in a row differ.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    for (int y = 0; y < height; ++y) {
        // The pitch is in bytes and may be more than width * 4, so the row is found by bytes
        // before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = random();
        }
    }
    return surface;
}

// A copy with pixels of its own. The cast is there only because SDL's function takes a non-const
// pointer.
Surface Clone(const SDL_Surface* surface) {
    return Surface(SDL_DuplicateSurface(const_cast<SDL_Surface*>(surface)));
}

// Makes no bounds check; callers keep x and y within the surface.
uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
}

// In the formats used here shift 0 is blue, 8 green, 16 red and 24 alpha or an unused byte. For
// 0x00336699, shift 8 gives 0x66.
int Channel(uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xffu);
}

// The largest difference of any colour channel between two surfaces of one size, over pixels
// where `only` holds.
template <class Only>
int Difference(const SDL_Surface* a, const SDL_Surface* b, Only only) {
    // Stays 0 if `only` holds nowhere, so a comparison over no pixels passes.
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            if (!only(x, y)) {
                continue;
            }
            // The top byte is left out: in a window without alpha it holds noise that means
            // nothing.
            for (int shift : {0, 8, 16}) {
                worst = std::max(worst, std::abs(Channel(PixelAt(a, x, y), shift) -
                                                 Channel(PixelAt(b, x, y), shift)));
            }
        }
    }
    return worst;
}

// A colour over the window's pixels: as exact arithmetic would have it, to the nearest step,
// only within the area asked for.
TEST(PixelBlendTest, FillMixesTheColourInByItsAlphaWithinTheArea) {
    std::mt19937 random(1);
    const Surface window = Noise(37, 21, SDL_PIXELFORMAT_RGB888, random);
    const Surface before = Clone(window.get());
    const Color dim{0.2f, 0.6f, 1.0f, 0.37f};
    const SDL_Rect area{-5, 3, 30, 40};  // off the left and the bottom
    Fill(window.get(), area, dim);
    const uint32_t a = 94;  // 0.37 of 255, rounded
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            const uint32_t was = PixelAt(before.get(), x, y);
            const uint32_t now = PixelAt(window.get(), x, y);
            // The area runs from -5 to -5 + 30 = 25 across, and from 3 to 43 down, which the
            // window cuts at 21. So only the right and top edges need testing.
            const bool inside = x < 25 && y >= 3;
            // The colour in bytes: 0.2, 0.6 and 1.0 of 255 are 51, 153 and 255.
            for (auto [shift, colour] : {std::pair{16, 51}, std::pair{8, 153}, std::pair{0, 255}}) {
                // Red 100 under 51 gives (100 * 161 + 51 * 94) / 255 = 81.94, so 82 is expected. A
                // whole number over 255 never ends in exactly one half, so the nearest step is
                // never in doubt.
                const double exact =
                    (Channel(was, shift) * (255.0 - a) + colour * static_cast<double>(a)) / 255.0;
                const int expected =
                    inside ? static_cast<int>(std::lround(exact)) : Channel(was, shift);
                ASSERT_EQ(Channel(now, shift), expected)
                    << "at " << x << ", " << y << " shift " << shift;
            }
        }
    }
}

// A picture over the window with alpha of its own and of the draw, from a point of the
// picture, clipped to the window: exact arithmetic to a step, and what SDL's own blit gave
// before (which rounds by shifting) to three.
TEST(PixelBlendTest, CopyBlendsAsExactArithmeticAndAsTheRenderersOwnBlit) {
    struct Case {
        std::string name;
        uint32_t pictureFormat;
        Color tint;
        SDL_Rect area;
        // The point of the picture that lands on the area's upper left corner.
        int fromX, fromY;
    };
    const Case cases[] = {
        {"see-through, faded", SDL_PIXELFORMAT_ARGB8888, {1, 1, 1, 0.55f}, {3, 2, 25, 14}, 0, 0},
        {"see-through, whole", SDL_PIXELFORMAT_ARGB8888, {1, 1, 1, 1}, {-4, -3, 33, 19}, 2, 1},
        {"tinted", SDL_PIXELFORMAT_ARGB8888, {0.5f, 0.8f, 0.25f, 0.9f}, {10, 5, 30, 20}, 3, 4},
        {"opaque picture, faded", SDL_PIXELFORMAT_RGB888, {1, 1, 1, 0.3f}, {1, 1, 35, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so a case gets the same pixels wherever it stands in the
        // list.
        std::mt19937 random(7);
        const Surface window = Noise(37, 21, SDL_PIXELFORMAT_RGB888, random);
        const Surface picture = Noise(29, 17, c.pictureFormat, random);
        // Some fully clear and fully solid runs, as sprites have.
        for (int x = 0; x < 8; ++x) {
            // The first eight pixels of the top row become clear and, below, those of the second
            // row solid. The first case starts at the picture's corner and so draws both runs.
            reinterpret_cast<uint32_t*>(picture->pixels)[x] &= 0x00ffffffu;
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                        picture->pitch)[x] |= 0xff000000u;
        }
        const Surface expected = Clone(window.get());
        // SDL takes the blend mode, tint and alpha from the source surface, so they have to be set
        // before the blit.
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
        SDL_SetSurfaceColorMod(picture.get(), byte(c.tint.r), byte(c.tint.g), byte(c.tint.b));
        SDL_SetSurfaceAlphaMod(picture.get(), byte(c.tint.a));
        SDL_Rect from{c.fromX, c.fromY, c.area.w, c.area.h};
        // A copy, because SDL_BlitSurface writes the clipped rectangle back into it.
        SDL_Rect to = c.area;
        SDL_BlitSurface(picture.get(), &from, expected.get(), &to);

        // Taken after SDL has drawn on its own clone and before Copy changes the window, so both
        // ways of drawing start from the same pixels.
        const Surface before = Clone(window.get());
        Copy(window.get(), c.area, picture.get(), c.fromX, c.fromY, c.tint);
        // Only where the picture is: the area, the picture's extent from its point, the window.
        const SDL_Rect covered{c.area.x, c.area.y, std::min(c.area.w, picture->w - c.fromX),
                               std::min(c.area.h, picture->h - c.fromY)};
        // In the tinted case the picture has 29 - 3 = 26 columns and 17 - 4 = 13 rows left, fewer
        // than the 30 by 20 asked for, so x runs from 10 to 35 and y from 5 to 17.
        auto inside = [&](int x, int y) {
            return x >= covered.x && x < covered.x + covered.w && y >= covered.y &&
                   y < covered.y + covered.h;
        };
        EXPECT_LE(Difference(window.get(), expected.get(), inside), 3) << "against SDL";
        int worst = 0;
        // Blue first, so that index k goes with the channel at shift 8 * k.
        const double tints[3] = {c.tint.b, c.tint.g, c.tint.r};
        for (int y = 0; y < covered.h; ++y) {
            for (int x = 0; x < covered.w; ++x) {
                const int wx = covered.x + x;
                const int wy = covered.y + y;
                // The covered area isn't clipped to the window, and PixelAt must not be asked for
                // a point outside it.
                if (wx < 0 || wy < 0 || wx >= window->w || wy >= window->h) {
                    continue;
                }
                const uint32_t src = PixelAt(picture.get(), c.fromX + x, c.fromY + y);
                const uint32_t dst = PixelAt(before.get(), wx, wy);
                // A picture without an alpha mask counts as solid; its top byte is noise and must
                // not be read as alpha.
                const double alpha =
                    (picture->format->Amask ? Channel(src, 24) / 255.0 : 1.0) * c.tint.a;
                for (int k = 0; k < 3; ++k) {
                    // With alpha 128 and a draw alpha of 0.55 the share is 0.276, so 200 over 100
                    // gives 127.6. After rounding the difference, 127, 128 and 129 are accepted.
                    const double exact = Channel(src, 8 * k) * tints[k] * alpha +
                                         Channel(dst, 8 * k) * (1.0 - alpha);
                    worst = std::max(worst,
                                     static_cast<int>(std::lround(std::fabs(
                                         exact - Channel(PixelAt(window.get(), wx, wy), 8 * k)))));
                }
            }
        }
        EXPECT_LE(worst, 1) << "against exact arithmetic";
        // No tolerance here: a single changed colour outside the covered area means that the
        // clipping is wrong.
        EXPECT_EQ(
            Difference(window.get(), before.get(), [&](int x, int y) { return !inside(x, y); }), 0);
    }
}

}  // namespace
