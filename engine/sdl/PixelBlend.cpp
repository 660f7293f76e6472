#include "engine/sdl/PixelBlend.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUILLMERE_BLEND_AVX2 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/sdl/SurfaceLock.h"

namespace engine::sdl::PixelBlend {

namespace {

constexpr uint32_t kOpaque = 0xff000000u;

uint16_t Byte(float channel) {
    return static_cast<uint16_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// x / 255 rounded, for x up to 255 * 255: exact for every product of two channels. In 16 bits
// throughout, so that the loops below run several pixels at a time.
inline uint16_t Divide255(uint16_t x) {
    const auto t = static_cast<uint16_t>(x + 128);
    return static_cast<uint16_t>((t + (t >> 8)) >> 8);
}

// `area` within the surface, or false when nothing of it is.
bool Within(const SDL_Surface* surface, const SDL_Rect& area, SDL_Rect& clipped) {
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    return SDL_IntersectRect(&area, &whole, &clipped) == SDL_TRUE;
}

uint8_t* Row(SDL_Surface* surface, int x, int y) {
    return static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
           static_cast<ptrdiff_t>(x) * 4;
}

const uint8_t* Row(const SDL_Surface* surface, int x, int y) {
    return static_cast<const uint8_t*>(surface->pixels) +
           static_cast<ptrdiff_t>(y) * surface->pitch + static_cast<ptrdiff_t>(x) * 4;
}

// One pixel, channel by channel (blue, green, red: bytes 0, 1, 2 of the little-endian pixel):
// `keep` / 255 of what is there with `add` on top, which holds the other colour already
// multiplied by its weight (255 - `keep`); the pixel comes out opaque.
inline void MixPixel(uint8_t* pixel, uint16_t keep, const uint16_t add[3]) {
    for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<uint8_t>(Divide255(static_cast<uint16_t>(pixel[c] * keep + add[c])));
    }
    pixel[3] = 255;
}

#if defined(__SSE2__)
// The same for four pixels at a time, in 16-bit lanes: `keep` and `add` per lane.
inline __m128i MixLanes(__m128i under, __m128i keep, __m128i add) {
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(under, keep), add), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// One row of `pixels` pixels under a colour.
void FillRow(uint8_t* row, int pixels, uint16_t keep, const uint16_t add[3]) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i adds = _mm_set_epi16(0, static_cast<short>(add[2]), static_cast<short>(add[1]),
                                       static_cast<short>(add[0]), 0, static_cast<short>(add[2]),
                                       static_cast<short>(add[1]), static_cast<short>(add[0]));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const __m128i four = _mm_loadu_si128(at);
        const __m128i low = MixLanes(_mm_unpacklo_epi8(four, zero), keeps, adds);
        const __m128i high = MixLanes(_mm_unpackhi_epi8(four, zero), keeps, adds);
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < pixels; ++i) {
        MixPixel(row + static_cast<ptrdiff_t>(i) * 4, keep, add);
    }
}

#if defined(QUILLMERE_BLEND_AVX2)
// Eight pixels at a time where the processor can, as the processor is asked once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// x / 255 rounded in each 16-bit lane, as Divide255.
__attribute__((target("avx2"))) inline __m256i Divide255x16(__m256i x) {
    const __m256i t = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// CopyRow's eight at a time, the same arithmetic (each half of the register holds four
// pixels as the four-at-a-time loop does); how many pixels it did.
__attribute__((target("avx2"))) int CopyRow8(uint8_t* row, const uint8_t* from, int pixels,
                                             const uint16_t* colour, uint16_t tintAlpha,
                                             bool seeThrough) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tints = _mm256_set1_epi16(static_cast<short>(tintAlpha));
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    const __m256i solid = seeThrough ? zero : opaque;
    const auto b = static_cast<short>(colour ? colour[0] : 255);
    const auto g = static_cast<short>(colour ? colour[1] : 255);
    const auto r = static_cast<short>(colour ? colour[2] : 255);
    const __m256i colours =
        _mm256_set_epi16(255, r, g, b, 255, r, g, b, 255, r, g, b, 255, r, g, b);
    const bool untinted = tintAlpha == 255;
    int i = 0;
    for (; i + 8 <= pixels; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + static_cast<ptrdiff_t>(i) * 4);
        __m256i over = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                                           from + static_cast<ptrdiff_t>(i) * 4)),
                                       solid);
        if (colour != nullptr) {
            over = _mm256_packus_epi16(
                Divide255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(over, zero), colours)),
                Divide255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(over, zero), colours)));
        }
        const __m256i alphas = _mm256_and_si256(over, opaque);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1) {
            continue;
        }
        if (untinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, opaque)) == -1) {
            _mm256_storeu_si256(at, over);
            continue;
        }
        const __m256i under = _mm256_loadu_si256(at);
        __m256i mixed[2];
        for (int part = 0; part < 2; ++part) {
            const __m256i src =
                part == 0 ? _mm256_unpacklo_epi8(over, zero) : _mm256_unpackhi_epi8(over, zero);
            const __m256i dst =
                part == 0 ? _mm256_unpacklo_epi8(under, zero) : _mm256_unpackhi_epi8(under, zero);
            const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xff), 0xff);
            const __m256i a = Divide255x16(_mm256_mullo_epi16(alpha, tints));
            mixed[part] = Divide255x16(_mm256_add_epi16(
                _mm256_mullo_epi16(dst, _mm256_sub_epi16(full, a)), _mm256_mullo_epi16(src, a)));
        }
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_packus_epi16(mixed[0], mixed[1]), opaque));
    }
    return i;
}
#endif

// One row of a picture over the window: each source pixel's colour times `colour` (blue,
// green, red; null: untinted) is what is blended, its alpha times `tintAlpha` its weight;
// `seeThrough` false reads every source pixel as opaque.
void CopyRow(uint8_t* row, const uint8_t* from, int pixels, const uint16_t* colour,
             uint16_t tintAlpha, bool seeThrough) {
    int i = 0;
#if defined(QUILLMERE_BLEND_AVX2)
    if (HasAvx2()) {
        i = CopyRow8(row, from, pixels, colour, tintAlpha, seeThrough);
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tints = _mm_set1_epi16(static_cast<short>(tintAlpha));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const __m128i solid = seeThrough ? zero : opaque;
    // The tint of each channel, alpha left as it is, for two pixels.
    const __m128i colours =
        colour == nullptr
            ? full
            : _mm_set_epi16(255, static_cast<short>(colour[2]), static_cast<short>(colour[1]),
                            static_cast<short>(colour[0]), 255, static_cast<short>(colour[2]),
                            static_cast<short>(colour[1]), static_cast<short>(colour[0]));
    auto tinted = [&](__m128i four) {
        if (colour == nullptr) {
            return four;
        }
        auto times = [&](__m128i lanes) {
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, colours), _mm_set1_epi16(128));
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        return _mm_packus_epi16(times(_mm_unpacklo_epi8(four, zero)),
                                times(_mm_unpackhi_epi8(four, zero)));
    };
    // Each pixel's weight in all four of its lanes.
    auto weights = [&](__m128i lanes) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xff), 0xff);
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(alpha, tints), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const bool untinted = tintAlpha == 255;
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const __m128i over = tinted(_mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + static_cast<ptrdiff_t>(i) * 4)),
            solid));
        // Most of a sprite is either clear or solid: four such pixels need no arithmetic.
        const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(over, opaque), zero));
        if (alphas == 0xffff) {
            continue;
        }
        if (untinted &&
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(over, opaque), opaque)) == 0xffff) {
            _mm_storeu_si128(at, over);
            continue;
        }
        const __m128i under = _mm_loadu_si128(at);
        __m128i mixed[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i src =
                half == 0 ? _mm_unpacklo_epi8(over, zero) : _mm_unpackhi_epi8(over, zero);
            const __m128i dst =
                half == 0 ? _mm_unpacklo_epi8(under, zero) : _mm_unpackhi_epi8(under, zero);
            const __m128i a = weights(src);
            mixed[half] = MixLanes(dst, _mm_sub_epi16(full, a), _mm_mullo_epi16(src, a));
        }
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(mixed[0], mixed[1]), opaque));
    }
#endif
    for (; i < pixels; ++i) {
        const uint8_t* p = from + static_cast<ptrdiff_t>(i) * 4;
        const uint16_t pixelAlpha = seeThrough ? p[3] : 255;
        const uint16_t a = Divide255(static_cast<uint16_t>(pixelAlpha * tintAlpha));
        uint16_t c[3] = {p[0], p[1], p[2]};
        if (colour != nullptr) {
            for (int k = 0; k < 3; ++k) {
                c[k] = Divide255(static_cast<uint16_t>(c[k] * colour[k]));
            }
        }
        const uint16_t add[3] = {static_cast<uint16_t>(c[0] * a), static_cast<uint16_t>(c[1] * a),
                                 static_cast<uint16_t>(c[2] * a)};
        MixPixel(row + static_cast<ptrdiff_t>(i) * 4, static_cast<uint16_t>(255 - a), add);
    }
}

}  // namespace

bool Suits(const SDL_Surface* surface) {
    if (surface == nullptr || surface->format == nullptr || surface->pixels == nullptr) {
        return false;
    }
    const SDL_PixelFormat& format = *surface->format;
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && format.BytesPerPixel == 4 &&
           format.Rmask == 0x00ff0000u && format.Gmask == 0x0000ff00u &&
           format.Bmask == 0x000000ffu && (format.Amask == 0 || format.Amask == kOpaque);
}

void Fill(SDL_Surface* target, const SDL_Rect& area, Color color) {
    SDL_Rect to{};
    const uint16_t alpha = Byte(color.a);
    if (alpha == 0 || !Suits(target) || !Within(target, area, to)) {
        return;
    }
    SurfaceLock lock(target);
    if (!lock.ok()) {
        return;
    }
    if (alpha == 255) {
        // Opaque: the colour itself, as a plain store.
        const uint32_t pixel = kOpaque | static_cast<uint32_t>(Byte(color.r)) << 16 |
                               static_cast<uint32_t>(Byte(color.g)) << 8 | Byte(color.b);
        for (int y = to.y; y < to.y + to.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(Row(target, to.x, y));
            std::fill_n(row, to.w, pixel);
        }
        return;
    }
    const auto keep = static_cast<uint16_t>(255 - alpha);
    const uint16_t add[3] = {static_cast<uint16_t>(Byte(color.b) * alpha),
                             static_cast<uint16_t>(Byte(color.g) * alpha),
                             static_cast<uint16_t>(Byte(color.r) * alpha)};
    for (int y = to.y; y < to.y + to.h; ++y) {
        FillRow(Row(target, to.x, y), to.w, keep, add);
    }
}

void Copy(SDL_Surface* target, const SDL_Rect& area, const SDL_Surface* source, int fromX,
          int fromY, Color tint) {
    if (!Suits(target) || !Suits(source) || fromX < 0 || fromY < 0) {
        return;
    }
    // The part of the source there is, placed, and then the part of that on the target.
    const SDL_Rect available{area.x, area.y, std::min(area.w, source->w - fromX),
                             std::min(area.h, source->h - fromY)};
    SDL_Rect to{};
    const uint16_t tintAlpha = Byte(tint.a);
    if (tintAlpha == 0 || !Within(target, available, to)) {
        return;
    }
    const int sx = fromX + (to.x - area.x);
    const int sy = fromY + (to.y - area.y);
    SurfaceLock lockTarget(target);
    SurfaceLock lockSource(const_cast<SDL_Surface*>(source));
    if (!lockTarget.ok() || !lockSource.ok()) {
        return;
    }
    const bool seeThrough = source->format->Amask != 0;
    const uint16_t colour[3] = {Byte(tint.b), Byte(tint.g), Byte(tint.r)};
    const bool white = colour[0] == 255 && colour[1] == 255 && colour[2] == 255;
    for (int y = 0; y < to.h; ++y) {
        // The colours multiplied by the tint first, alpha as it is.
        CopyRow(Row(target, to.x, to.y + y), Row(source, sx, sy + y), to.w,
                white ? nullptr : colour, tintAlpha, seeThrough);
    }
}

}  // namespace engine::sdl::PixelBlend
