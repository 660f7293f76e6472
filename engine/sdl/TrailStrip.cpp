/*
 * Blends a trail's strip, given as cross-sections with two edge points, a colour and an alpha,
 * straight into a surface's pixels. Prepare must come first: it copies the sections, finds whether
 * they lie along a row, along a column or freely, and for a row stores each column's weights and
 * covered rows. Blend then clips the areas, locks the surface and draws from those columns, from
 * one weight per row, or as triangles between neighbouring sections. It changes no member, so one
 * Prepare serves several calls. The three ways share the same rounding and the same rule for pixel
 * centres.
 */
#include "engine/sdl/TrailStrip.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Set for compilers that know the target attribute and __builtin_cpu_supports. The AVX2 functions
// are then built even if the rest of the file is not built for AVX2, so they may run only after
// HasAvx2 has said yes.
#define QUILLMERE_TRAIL_AVX2 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/sdl/PixelBlend.h"
#include "engine/sdl/SurfaceLock.h"

namespace engine::sdl {

namespace {

constexpr uint32_t kOpaque = 0xff000000u;
// Closer than this (in pixels) counts as the same row or column.
constexpr float kSameLine = 1e-3f;

// The arithmetic is PixelBlend's: x / 255 rounded, exact for every product of two channels,
// in 16 bits so that four pixels go at a time.
inline uint16_t Divide255(uint32_t x) {
    // The two weights of a mix add up to 255, so the largest sum is 255 * 255 = 65025. With 128 it
    // is 65153, and with its own high byte, 254, it is 65407: still within 16 bits, and the result
    // is 255.
    const auto t = static_cast<uint16_t>(x + 128);
    return static_cast<uint16_t>((t + (t >> 8)) >> 8);
}

// An alpha or a colour channel (0..255) rounded to the nearest step, never below nothing
// or past full.
uint8_t ChannelByte(float channel) {
    // The clamp comes before the half is added, so the largest value cut is 255.5, which gives
    // 255; 127.5 becomes 128. Alphas and colours that step slightly past either end of their range
    // are caught here.
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 255.0f) + 0.5f);
}

// Rows are stepped by the pitch, in bytes, because a row may be longer than its pixels. Nothing is
// checked here: x and y must lie within the surface, and the surface must be locked.
uint8_t* Pixel(SDL_Surface* surface, int x, int y) {
    return static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch +
           static_cast<ptrdiff_t>(x) * 4;
}

// The first pixel (column or row) whose centre is at or past `edge`.
int FirstCentreFrom(float edge) {
    // Serves as the start and as the excluded end of a run. Edges at 2.5 and 5.5 give 2 and 5, so
    // pixels 2, 3 and 4 are covered, and a neighbour that begins at 5.5 starts at pixel 5 without
    // a gap or an overlap.
    return static_cast<int>(std::ceil(edge - 0.5f));
}

// The caller must have weighted `add` by 255 - keep, or the sum can outgrow what Divide255 takes.
// Alpha is set to full and not mixed.
inline void MixPixel(uint8_t* pixel, uint16_t keep, const uint16_t add[3]) {
    for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<uint8_t>(Divide255(pixel[c] * keep + add[c]));
    }
    pixel[3] = 255;
}

#if defined(__SSE2__)
// Divide255 on eight lanes, which is two pixels. The low half of each product is enough because
// the sum stays below 65536, and the shifts must be logical ones: a lane above 32767 would count
// as negative in an arithmetic shift.
inline __m128i MixLanes(__m128i under, __m128i keep, __m128i add) {
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(under, keep), add), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

#if defined(QUILLMERE_TRAIL_AVX2)
// Eight pixels at a time where the processor can, as the processor is asked once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Carries the same target as its callers, which lets it be inlined into them.
__attribute__((target("avx2"))) inline __m256i MixLanes8(__m256i under, __m256i keep, __m256i add) {
    const __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(under, keep), add),
                                       _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// FillRun's eight at a time; how many pixels it did.
__attribute__((target("avx2"))) int FillRun8(uint8_t* row, int pixels, uint16_t keep,
                                             const uint16_t add[3]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keeps = _mm256_set1_epi16(static_cast<short>(keep));
    const auto b = static_cast<short>(add[0]);
    const auto g = static_cast<short>(add[1]);
    const auto r = static_cast<short>(add[2]);
    // The lanes are listed from the highest down, so in memory each pixel reads blue, green, red,
    // 0. Whatever the mix leaves in the alpha lane is covered by the OR with `opaque`.
    const __m256i adds = _mm256_set_epi16(0, r, g, b, 0, r, g, b, 0, r, g, b, 0, r, g, b);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int i = 0;
    for (; i + 8 <= pixels; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const __m256i eight = _mm256_loadu_si256(at);
        // Unpacking works within each half of the register, so `low` holds pixels 0, 1, 4 and 5
        // and `high` holds 2, 3, 6 and 7. Packing works the same way and puts them back in place;
        // since the weights are equal for every pixel, no reordering is needed.
        const __m256i low = MixLanes8(_mm256_unpacklo_epi8(eight, zero), keeps, adds);
        const __m256i high = MixLanes8(_mm256_unpackhi_epi8(eight, zero), keeps, adds);
        _mm256_storeu_si256(at, _mm256_or_si256(_mm256_packus_epi16(low, high), opaque));
    }
    return i;
}

// BlendRun's eight at a time; how many pixels it did. The pixels are put in the order of
// the weights' lanes first (the unpacking works within each half of the register).
__attribute__((target("avx2"))) int BlendRun8(uint8_t* row, int pixels, const uint16_t* keep,
                                              const uint16_t* add) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int i = 0;
    for (; i + 8 <= pixels; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const auto* keeps = reinterpret_cast<const __m256i*>(keep + static_cast<ptrdiff_t>(i) * 4);
        const auto* adds = reinterpret_cast<const __m256i*>(add + static_cast<ptrdiff_t>(i) * 4);
        // 0xd8 swaps the two middle quarters, giving pixels 0 1 4 5 2 3 6 7, so that the low
        // unpack yields 0 to 3 and the high one 4 to 7. The swap undoes itself, which is why the
        // same constant restores the order after packing.
        const __m256i eight = _mm256_permute4x64_epi64(_mm256_loadu_si256(at), 0xd8);
        const __m256i low = MixLanes8(_mm256_unpacklo_epi8(eight, zero), _mm256_loadu_si256(keeps),
                                      _mm256_loadu_si256(adds));
        // One register further on lie the weights of pixels 4 to 7, at four lanes a pixel.
        const __m256i high = MixLanes8(_mm256_unpackhi_epi8(eight, zero),
                                       _mm256_loadu_si256(keeps + 1), _mm256_loadu_si256(adds + 1));
        const __m256i mixed = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
        _mm256_storeu_si256(at, _mm256_or_si256(mixed, opaque));
    }
    return i;
}
#endif

// `pixels` pixels from `row` under one colour at one alpha: `keep` of what is there with `add`
// (blue, green, red already weighted) on top.
void FillRun(uint8_t* row, int pixels, uint16_t keep, const uint16_t add[3]) {
    // The count runs on through the loops below. Of 15 pixels, with both instruction sets at hand,
    // 8 go first, then 4, then the last 3 singly. Each loop computes the same bytes, so the places
    // where a run is split do not show.
    int i = 0;
#if defined(QUILLMERE_TRAIL_AVX2)
    if (HasAvx2()) {
        i = FillRun8(row, pixels, keep, add);
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i adds = _mm_set_epi16(0, static_cast<short>(add[2]), static_cast<short>(add[1]),
                                       static_cast<short>(add[0]), 0, static_cast<short>(add[2]),
                                       static_cast<short>(add[1]), static_cast<short>(add[0]));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(i) * 4);
        // A run may start at any pixel, so the loads and stores are the unaligned kind.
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

// The same with a weight of its own for each pixel: four lanes a pixel of `keep` and `add`.
void BlendRun(uint8_t* row, int pixels, const uint16_t* keep, const uint16_t* add) {
    int i = 0;
#if defined(QUILLMERE_TRAIL_AVX2)
    if (HasAvx2()) {
        i = BlendRun8(row, pixels, keep, add);
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    for (; i + 4 <= pixels; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(row + static_cast<ptrdiff_t>(i) * 4);
        const auto* keeps = reinterpret_cast<const __m128i*>(keep + static_cast<ptrdiff_t>(i) * 4);
        const auto* adds = reinterpret_cast<const __m128i*>(add + static_cast<ptrdiff_t>(i) * 4);
        const __m128i four = _mm_loadu_si128(at);
        const __m128i low =
            MixLanes(_mm_unpacklo_epi8(four, zero), _mm_loadu_si128(keeps), _mm_loadu_si128(adds));
        const __m128i high = MixLanes(_mm_unpackhi_epi8(four, zero), _mm_loadu_si128(keeps + 1),
                                      _mm_loadu_si128(adds + 1));
        _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(low, high), opaque));
    }
#endif
    for (; i < pixels; ++i) {
        // A pixel's four `keep` lanes hold the same number, so the first one is enough here.
        MixPixel(row + static_cast<ptrdiff_t>(i) * 4, keep[static_cast<ptrdiff_t>(i) * 4],
                 add + static_cast<ptrdiff_t>(i) * 4);
    }
}

// Alpha is not compared: a strip of one colour may still fade along its length.
bool SameColour(const TrailStrip::Section& a, const TrailStrip::Section& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// `pixels` pixels from `row` under one colour (blue, green, red), the alpha starting at
// `alpha` and changing by `alphaStep` a pixel.
void FadeRun(uint8_t* row, int pixels, float alpha, float alphaStep, const uint16_t (&colour)[3]) {
    // Held apart from the pixels written, which could otherwise be them; each channel as
    // MixPixel mixes it.
    const uint32_t blue = colour[0];
    const uint32_t green = colour[1];
    const uint32_t red = colour[2];
    for (int i = 0; i < pixels; ++i, row += 4, alpha += alphaStep) {
        // The alpha is rounded afresh for each pixel while the running value stays a float, so
        // small steps add up. From 100 with a step of 0.25, the first two pixels weigh 100 and the
        // third, at 100.5, weighs 101.
        const uint32_t weight = ChannelByte(alpha);
        const uint32_t keep = 255 - weight;
        row[0] = static_cast<uint8_t>(Divide255(row[0] * keep + blue * weight));
        row[1] = static_cast<uint8_t>(Divide255(row[1] * keep + green * weight));
        row[2] = static_cast<uint8_t>(Divide255(row[2] * keep + red * weight));
        row[3] = 255;
    }
}

// The same with the colour changing too, by `colourStep` a pixel.
void ShadeRun(uint8_t* row, int pixels, float alpha, float alphaStep, const float (&colour)[3],
              const float (&colourStep)[3]) {
    // A running copy in the byte order of the pixel. Each channel is mixed before it steps on, so
    // the first pixel gets exactly the starting colour.
    float shade[3] = {colour[0], colour[1], colour[2]};
    for (int i = 0; i < pixels; ++i, row += 4, alpha += alphaStep) {
        const uint32_t weight = ChannelByte(alpha);
        const uint32_t keep = 255 - weight;
        for (int k = 0; k < 3; ++k) {
            row[k] =
                static_cast<uint8_t>(Divide255(row[k] * keep + ChannelByte(shade[k]) * weight));
            shade[k] += colourStep[k];
        }
        row[3] = 255;
    }
}

Vector2 Middle(const TrailStrip::Section& section) {
    return {0.5f * (section.left.x + section.right.x), 0.5f * (section.left.y + section.right.y)};
}

// The part of the areas within the surface, into `within`.
void Within(const SDL_Surface* surface, std::span<const SDL_Rect> areas,
            std::vector<SDL_Rect>& within) {
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    within.clear();
    for (const SDL_Rect& area : areas) {
        SDL_Rect part{};
        // An area that misses the surface is dropped, so the drawing code gets areas of at least
        // one pixel and needs no bounds check of its own. Areas are not merged, and each is
        // blended by itself, so they must not overlap.
        if (SDL_IntersectRect(&area, &whole, &part) == SDL_TRUE) {
            within.push_back(part);
        }
    }
}

}  // namespace

// In a Row the middles share one height and each section stands upright, so alpha and colour
// depend on x alone; a Column is the same with the axes exchanged. Everything else is Free,
// including fewer than two sections, which Blend does not draw.
TrailStrip::Lie TrailStrip::LieOf(std::span<const Section> sections) {
    if (sections.size() < 2) {
        return Lie::Free;
    }
    const Vector2 first = Middle(sections.front());
    bool row = true;
    bool column = true;
    for (const Section& section : sections) {
        const Vector2 middle = Middle(section);
        // Each middle is measured against the first one, not against its neighbour, so tiny drifts
        // cannot add up unnoticed along a long trail.
        row = row && std::fabs(middle.y - first.y) <= kSameLine &&
              std::fabs(section.left.x - section.right.x) <= kSameLine;
        column = column && std::fabs(middle.x - first.x) <= kSameLine &&
                 std::fabs(section.left.y - section.right.y) <= kSameLine;
    }
    // One way only: a strip that turns back over itself blends twice where it overlaps.
    auto oneWay = [&sections](float Vector2::*along) {
        const float step = Middle(sections[1]).*along - Middle(sections[0]).*along;
        for (size_t i = 1; i < sections.size(); ++i) {
            const float d = Middle(sections[i]).*along - Middle(sections[i - 1]).*along;
            // A step of zero fails too. A repeated section therefore makes the strip Free, where a
            // pair of equal sections gives triangles without area, and those are skipped.
            if (!(d * step > 0.0f)) {
                return false;
            }
        }
        return true;
    };
    if (row && oneWay(&Vector2::x)) {
        return Lie::Row;
    }
    if (column && oneWay(&Vector2::y)) {
        return Lie::Column;
    }
    return Lie::Free;
}

void TrailStrip::Prepare(std::span<const Section> sections, int width, int height) {
    // With no sections the lambda is not called, so front() is not read from an empty span and the
    // answer is true.
    oneColour_ = std::all_of(sections.begin(), sections.end(), [&](const Section& section) {
        return SameColour(section, sections.front());
    });
    if (!sections.empty()) {
        colour_[0] = sections.front().blue;
        colour_[1] = sections.front().green;
        colour_[2] = sections.front().red;
    }
    lie_ = LieOf(sections);
    sections_.assign(sections.begin(), sections.end());
    // Along a row from left to right and along a column from top to bottom, whichever way
    // the trail flies.
    const bool backwards =
        (lie_ == Lie::Row && Middle(sections_.back()).x < Middle(sections_.front()).x) ||
        (lie_ == Lie::Column && Middle(sections_.back()).y < Middle(sections_.front()).y);
    // A Free strip keeps its order. Row and Column need at least two sections, so front and back
    // are not read from an empty list. The forward order is what lets the later walks step through
    // the sections without turning back.
    if (backwards) {
        std::reverse(sections_.begin(), sections_.end());
    }
    // Empties the column range before anything else. If PrepareRow finds no column within the
    // width, BlendAlongRow then draws nothing and does not touch weights left from an earlier
    // strip.
    firstColumn_ = endColumn_ = 0;
    if (lie_ == Lie::Row) {
        PrepareRow(width, height);
    }
}

void TrailStrip::Blend(SDL_Surface* target, std::span<const SDL_Rect> areas) const {
    // The blending writes four bytes a pixel in the order blue, green, red, alpha, so the surface
    // is checked before any pixel is reached. A single section has no length to fill.
    if (sections_.size() < 2 || !PixelBlend::Suits(target)) {
        return;
    }
    // The areas within the target, kept by each thread from call to call.
    thread_local std::vector<SDL_Rect> within;
    Within(target, areas, within);
    if (within.empty()) {
        return;
    }
    // Taken after the clipping, so a call whose areas all miss the surface does not lock it.
    SurfaceLock lock(target);
    if (!lock.ok()) {
        return;
    }
    switch (lie_) {
        case Lie::Row:
            BlendAlongRow(target, within);
            return;
        case Lie::Column:
            BlendAlongColumn(target, within);
            return;
        case Lie::Free:
            break;
    }
    // Two triangles between each pair of sections, as SDL's strip is cut.
    auto corner = [](const Section& section, bool right) {
        // Both edge points of a section get the same alpha and colour, so the strip shades along
        // its length and not across it.
        return Corner{right ? section.right : section.left,
                      static_cast<float>(section.alpha),
                      {static_cast<float>(section.blue), static_cast<float>(section.green),
                       static_cast<float>(section.red)}};
    };
    // The drawer blends a band of rows at a time, which most of a strip's triangles miss.
    int top = target->h;
    int bottom = 0;
    for (const SDL_Rect& area : within) {
        top = std::min(top, area.y);
        bottom = std::max(bottom, area.y + area.h);
    }
    for (size_t s = 0; s + 1 < sections_.size(); ++s) {
        const Section& a = sections_[s];
        const Section& b = sections_[s + 1];
        const auto [highest, lowest] = std::minmax({a.left.y, a.right.y, b.left.y, b.right.y});
        // The pixel of slack on either side leaves room for rounding and for the extra row that
        // BlendTriangle looks at. The exact limits are applied there.
        if (!(lowest >= static_cast<float>(top) - 1.0f &&
              highest <= static_cast<float>(bottom) + 1.0f)) {
            continue;
        }
        // The two triangles share the diagonal from a's right point to b's left point. Their
        // corners may run either way round, depending on how the trail flies; BlendTriangle evens
        // that out.
        BlendTriangle(target, {corner(a, false), corner(a, true), corner(b, false)}, within);
        BlendTriangle(target, {corner(a, true), corner(b, true), corner(b, false)}, within);
    }
}

// t is 0 at `a` and 1 at `b`: a channel going from 200 to 100 gives 175 at t = 0.25. The result is
// not yet weighted by alpha.
void TrailStrip::ColourBetween(const Section& a, const Section& b, float t, uint16_t (&bgr)[3]) {
    auto mix = [t](uint8_t from, uint8_t to) {
        return static_cast<uint16_t>(ChannelByte(
            static_cast<float>(from) + t * (static_cast<float>(to) - static_cast<float>(from))));
    };
    bgr[0] = mix(a.blue, b.blue);
    bgr[1] = mix(a.green, b.green);
    bgr[2] = mix(a.red, b.red);
}

void TrailStrip::PrepareRow(int width, int height) {
    const int from = std::max(FirstCentreFrom(sections_.front().left.x), 0);
    // The end column is excluded. A strip from x = 10.2 to 13.6 gives 10 and 14, so columns 10 to
    // 13 are prepared, the ones whose centres lie inside it. Parts beyond `width` are not stored
    // and so cannot be drawn later.
    const int to = std::min(FirstCentreFrom(sections_.back().left.x), width);
    if (from >= to) {
        return;
    }
    const auto columns = static_cast<size_t>(to - from);
    firstColumn_ = from;
    endColumn_ = to;
    keep_.resize(columns * 4);
    add_.resize(columns * 4);
    firstRow_.resize(columns);
    endRow_.resize(columns);
    allFrom_ = anyFrom_ = height;
    allTo_ = anyTo_ = 0;
    size_t k = 0;
    for (size_t i = 0; i < columns; ++i) {
        const float centre = static_cast<float>(from + static_cast<int>(i)) + 0.5f;
        const float t = AcrossRow(centre, k);
        const Section& a = sections_[k];
        const Section& b = sections_[k + 1];
        const uint8_t alpha =
            ChannelByte(static_cast<float>(a.alpha) +
                        t * (static_cast<float>(b.alpha) - static_cast<float>(a.alpha)));
        const auto keep = static_cast<uint16_t>(255 - alpha);
        for (size_t c = 0; c < 4; ++c) {
            // Each pixel takes four lanes, as BlendRun reads them, with the alpha lane adding
            // nothing. A product is at most 255 * 255, which fits 16 bits. The colour is the first
            // section's; where the sections differ, MixRowColours writes over these sums
            // afterwards.
            keep_[i * 4 + c] = keep;
            add_[i * 4 + c] = c < 3 ? static_cast<uint16_t>(colour_[c] * alpha) : 0;
        }
        // Which of the two points is the upper one depends on the way the trail flies, so the
        // smaller y is taken as the top and the larger as the bottom.
        const float top = std::min(a.left.y, a.right.y) +
                          t * (std::min(b.left.y, b.right.y) - std::min(a.left.y, a.right.y));
        const float bottom = std::max(a.left.y, a.right.y) +
                             t * (std::max(b.left.y, b.right.y) - std::max(a.left.y, a.right.y));
        firstRow_[i] = FirstCentreFrom(top);
        endRow_[i] = FirstCentreFrom(bottom);
        anyFrom_ = std::min(anyFrom_, firstRow_[i]);
        // Rows from `allFrom_` to `allTo_` are covered by every column, rows from `anyFrom_` to
        // `anyTo_` by at least one. Columns spanning 10 to 20 and 12 to 18 give 12 to 18 and 10 to
        // 20. The first column replaces the starting values, as a start at `height` would win
        // every maximum.
        allFrom_ = i == 0 ? firstRow_[i] : std::max(allFrom_, firstRow_[i]);
        allTo_ = i == 0 ? endRow_[i] : std::min(allTo_, endRow_[i]);
        anyTo_ = std::max(anyTo_, endRow_[i]);
    }
    if (!oneColour_) {
        MixRowColours();
    }
}

float TrailStrip::AcrossRow(float centre, size_t& k) const {
    // `k` is kept by the caller between calls and only moves forward, so centres must come in
    // rising order, starting from k = 0. It stops at the last pair. With sections at 0, 10 and 20,
    // a centre of 12.5 moves k to 1 and gives t = 0.25.
    while (k + 2 < sections_.size() && sections_[k + 1].left.x <= centre) {
        ++k;
    }
    const Section& a = sections_[k];
    const Section& b = sections_[k + 1];
    // The clamp holds t at the end sections when rounding puts a centre just outside its pair.
    return std::clamp((centre - a.left.x) / (b.left.x - a.left.x), 0.0f, 1.0f);
}

void TrailStrip::MixRowColours() {
    size_t k = 0;
    for (int x = firstColumn_; x < endColumn_; ++x) {
        const float t = AcrossRow(static_cast<float>(x) + 0.5f, k);
        uint16_t colour[3];
        ColourBetween(sections_[k], sections_[k + 1], t, colour);
        const auto i = static_cast<size_t>(x - firstColumn_) * 4;
        // The alpha is recovered from the stored `keep`, so this must run after the weights are
        // filled in. The rounded alpha is the same one, which keeps the two weights adding up to
        // 255.
        const auto alpha = static_cast<uint16_t>(255 - keep_[i]);
        for (size_t c = 0; c < 3; ++c) {
            add_[i + c] = static_cast<uint16_t>(colour[c] * alpha);
        }
    }
}

void TrailStrip::BlendAlongRow(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const {
    const int from = firstColumn_;
    for (const SDL_Rect& area : areas) {
        // Limited to the prepared columns, because the arrays are indexed from `firstColumn_` and
        // hold nothing outside that range.
        const int x0 = std::max(area.x, from);
        const int x1 = std::min(area.x + area.w, endColumn_);
        const int y0 = std::max(area.y, anyFrom_);
        const int y1 = std::min(area.y + area.h, anyTo_);
        if (x0 >= x1) {
            continue;
        }
        for (int y = y0; y < y1; ++y) {
            // If some column is so thin that it covers no pixel, its first and end rows are equal,
            // this range is empty, and each row goes through the search below.
            if (y >= allFrom_ && y < allTo_) {
                // Every column of the strip covers this row.
                const auto i = static_cast<size_t>(x0 - from) * 4;
                BlendRun(Pixel(target, x0, y), x1 - x0, &keep_[i], &add_[i]);
                continue;
            }
            // Near a strip's edge where it narrows: the columns that reach this row.
            for (int x = x0; x < x1;) {
                const auto i = static_cast<size_t>(x - from);
                if (y < firstRow_[i] || y >= endRow_[i]) {
                    ++x;
                    continue;
                }
                // Neighbouring columns that reach this row are gathered into one run, so the
                // vector code gets as many pixels at once as the shape allows. The end column is
                // excluded, and the search resumes there.
                int end = x + 1;
                while (end < x1 && y >= firstRow_[static_cast<size_t>(end - from)] &&
                       y < endRow_[static_cast<size_t>(end - from)]) {
                    ++end;
                }
                BlendRun(Pixel(target, x, y), end - x, &keep_[i * 4], &add_[i * 4]);
                x = end;
            }
        }
    }
}

void TrailStrip::BlendAlongColumn(SDL_Surface* target, const std::vector<SDL_Rect>& areas) const {
    const size_t n = sections_.size();
    int top = target->h;
    int bottom = 0;
    for (const SDL_Rect& area : areas) {
        top = std::min(top, area.y);
        bottom = std::max(bottom, area.y + area.h);
    }
    // The rows are limited to the span of the areas before the walk, so a band near the bottom
    // does not step through the rows above it. The sections above are still passed, by the inner
    // loop, on the first row.
    const int from = std::max(FirstCentreFrom(sections_.front().left.y), top);
    const int to = std::min(FirstCentreFrom(sections_.back().left.y), bottom);
    size_t k = 0;
    for (int y = from; y < to; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        while (k + 2 < n && sections_[k + 1].left.y <= centre) {
            ++k;
        }
        const Section& a = sections_[k];
        const Section& b = sections_[k + 1];
        // The row's centre fixes t for its whole width, since alpha and colour do not change
        // across a Column. One weight then serves the entire run.
        const float t = std::clamp((centre - a.left.y) / (b.left.y - a.left.y), 0.0f, 1.0f);
        const float left = std::min(a.left.x, a.right.x) +
                           t * (std::min(b.left.x, b.right.x) - std::min(a.left.x, a.right.x));
        const float right = std::max(a.left.x, a.right.x) +
                            t * (std::max(b.left.x, b.right.x) - std::max(a.left.x, a.right.x));
        const int x0 = FirstCentreFrom(left);
        const int x1 = FirstCentreFrom(right);
        bool weighed = false;
        uint16_t keep = 255;
        uint16_t add[3] = {0, 0, 0};
        for (const SDL_Rect& area : areas) {
            if (y < area.y || y >= area.y + area.h) {
                continue;
            }
            const int start = std::max(x0, area.x);
            const int end = std::min(x1, area.x + area.w);
            if (start >= end) {
                continue;
            }
            // The weights are worked out when the first area meets this row's run and reused for
            // further areas beside it. A row that no area touches costs no mixing.
            if (!weighed) {
                const uint8_t alpha =
                    ChannelByte(static_cast<float>(a.alpha) +
                                t * (static_cast<float>(b.alpha) - static_cast<float>(a.alpha)));
                keep = static_cast<uint16_t>(255 - alpha);
                uint16_t mixed[3];
                // Points at the shared colour unless the sections differ; `mixed` lives as long as
                // this block, which is where the pointer is used.
                const uint16_t* colour = colour_;
                if (!oneColour_) {
                    ColourBetween(a, b, t, mixed);
                    colour = mixed;
                }
                for (int c = 0; c < 3; ++c) {
                    add[c] = static_cast<uint16_t>(colour[c] * alpha);
                }
                weighed = true;
            }
            FillRun(Pixel(target, start, y), end - start, keep, add);
        }
    }
}

void TrailStrip::BlendTriangle(SDL_Surface* target, const Corner (&corners)[3],
                               const std::vector<SDL_Rect>& areas) const {
    Vector2 p[3] = {corners[0].at, corners[1].at, corners[2].at};
    float a[3] = {corners[0].alpha, corners[1].alpha, corners[2].alpha};
    const Corner* c[3] = {&corners[0], &corners[1], &corners[2]};
    // Twice the signed area. Its sign tells which way round the corners run, and the slopes below
    // are divided by it.
    float area2 = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // Corners on one line enclose nothing and would make those divisions blow up. Written as a
    // negation, the test also turns away an area that is not a number.
    if (!(std::fabs(area2) > 1e-6f)) {
        return;
    }
    // Points, alphas and corner pointers are exchanged together, so each value stays with its
    // point. After this the inside lies on the positive side of all three edges, which the edge
    // tests rely on.
    if (area2 < 0.0f) {
        std::swap(p[1], p[2]);
        std::swap(a[1], a[2]);
        std::swap(c[1], c[2]);
        area2 = -area2;
    }
    // The alpha, and each colour channel, as a plane over the triangle.
    const Vector2 d1{p[1].x - p[0].x, p[1].y - p[0].y};
    const Vector2 d2{p[2].x - p[0].x, p[2].y - p[0].y};
    // The change of alpha for one pixel to the right. With corners (0,0), (10,0) and (0,10) and
    // alphas 100, 200 and 100, the doubled area is 100, alphaX is 100 * 10 / 100 = 10 and alphaY
    // is 0.
    const float alphaX = ((a[1] - a[0]) * d2.y - (a[2] - a[0]) * d1.y) / area2;
    const float alphaY = ((a[2] - a[0]) * d1.x - (a[1] - a[0]) * d2.x) / area2;
    // A triangle of one colour (all of a strip of one colour) mixes none.
    const bool flat =
        std::equal(std::begin(c[0]->colour), std::end(c[0]->colour), std::begin(c[1]->colour)) &&
        std::equal(std::begin(c[0]->colour), std::end(c[0]->colour), std::begin(c[2]->colour));
    // These floats were made from bytes, so turning them back into integers loses nothing.
    const uint16_t flatColour[3] = {static_cast<uint16_t>(c[0]->colour[0]),
                                    static_cast<uint16_t>(c[0]->colour[1]),
                                    static_cast<uint16_t>(c[0]->colour[2])};
    float colourX[3] = {0.0f, 0.0f, 0.0f};
    float colourY[3] = {0.0f, 0.0f, 0.0f};
    if (!flat) {
        for (int k = 0; k < 3; ++k) {
            const float v0 = c[0]->colour[k];
            const float v1 = c[1]->colour[k];
            const float v2 = c[2]->colour[k];
            colourX[k] = ((v1 - v0) * d2.y - (v2 - v0) * d1.y) / area2;
            colourY[k] = ((v2 - v0) * d1.x - (v1 - v0) * d2.x) / area2;
        }
    }

    const float top = std::min({p[0].y, p[1].y, p[2].y});
    const float bottom = std::max({p[0].y, p[1].y, p[2].y});
    const float leftmost = std::min({p[0].x, p[1].x, p[2].x});
    const float rightmost = std::max({p[0].x, p[1].x, p[2].x});
    for (const SDL_Rect& area : areas) {
        const int y0 = std::max(FirstCentreFrom(top), area.y);
        // One row more than the half-open rule gives, and likewise one column; the edge tests
        // decide about centres that lie exactly on the border.
        const int y1 = std::min(FirstCentreFrom(bottom) + 1, area.y + area.h);
        const int xFrom = std::max(FirstCentreFrom(leftmost), area.x);
        const int xTo = std::min(FirstCentreFrom(rightmost) + 1, area.x + area.w);
        for (int y = y0; y < y1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            int start = xFrom;
            int end = xTo;
            bool inside = true;
            // Each edge keeps one side; a pixel centre on an edge two triangles share belongs
            // to one of them only, so the strip's seams are not blended twice.
            for (int e = 0; e < 3 && inside; ++e) {
                const Vector2& from = p[e];
                const Vector2& to = p[(e + 1) % 3];
                // The edge's side test at x is slope * x + offset, positive inside. Rising edges
                // move the start, falling ones the excluded end, so a centre on a left edge is in
                // and on a right edge out. For the edge from (10,0) to (0,10) at yc = 2.5, slope
                // is -10 and offset 75; the crossing is 7.5 and pixel 7 is left out.
                const float slope = -(to.y - from.y);
                const float offset = (to.x - from.x) * (yc - from.y) + (to.y - from.y) * from.x;
                if (slope > 0.0f) {
                    start = std::max(start, FirstCentreFrom(-offset / slope));
                } else if (slope < 0.0f) {
                    end = std::min(end, FirstCentreFrom(-offset / slope));
                } else {
                    // A level edge cannot limit x, so it accepts or rejects the whole row. A
                    // centre exactly on it counts for a top edge, which runs to the right, and not
                    // for a bottom edge.
                    inside = to.x > from.x ? offset >= 0.0f : offset > 0.0f;
                }
            }
            if (!inside || start >= end) {
                continue;
            }
            uint8_t* row = Pixel(target, start, y);
            // The planes are anchored at the first corner and evaluated at the centre of the first
            // pixel, not at its left border. From there the run needs only the steps to the right.
            const float dx = static_cast<float>(start) + 0.5f - p[0].x;
            const float dy = yc - p[0].y;
            const float alpha = a[0] + alphaX * dx + alphaY * dy;
            if (flat) {
                FadeRun(row, end - start, alpha, alphaX, flatColour);
                continue;
            }
            float colour[3];
            for (int k = 0; k < 3; ++k) {
                colour[k] = c[0]->colour[k] + colourX[k] * dx + colourY[k] * dy;
            }
            ShadeRun(row, end - start, alpha, alphaX, colour, colourX);
        }
    }
}

}  // namespace engine::sdl
