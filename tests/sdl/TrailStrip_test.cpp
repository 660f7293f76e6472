// A trail's strip blended into the window's pixels on its own: the colour running along it from
// its head to its tail, and a trail of one colour drawn exactly as it always was.
#include "engine/sdl/TrailStrip.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::sdl::TrailStrip;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// The drawer blends a strip a band of rows at a time.
constexpr int kBandRows = 16;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Noise(uint32_t seed) {
    std::mt19937 random(seed);
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                y * surface->pitch);
        for (int x = 0; x < kWidth; ++x) {
            row[x] = static_cast<uint32_t>(random());
        }
    }
    return surface;
}

// Band by band down the surface, as the drawer does.
void BlendInBands(const TrailStrip& strip, SDL_Surface* target) {
    for (int top = 0; top < target->h; top += kBandRows) {
        const SDL_Rect band{0, top, target->w, std::min(kBandRows, target->h - top)};
        strip.Blend(target, {&band, 1});
    }
}

uint64_t Fingerprint(const SDL_Surface* surface) {
    uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            hash = (hash ^ row[x]) * 1099511628211ull;
        }
    }
    return hash;
}

// Cross-sections from tail to head along a path, `half` wide to each side at the tail growing
// to `headHalf` at the head, the alpha rising from `tailAlpha` to `headAlpha`.
std::vector<TrailStrip::Section> Along(const std::vector<Vector2>& path, float half, float headHalf,
                                       int tailAlpha, int headAlpha) {
    std::vector<TrailStrip::Section> sections;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector2 before = path[i > 0 ? i - 1 : i];
        const Vector2 after = path[i + 1 < path.size() ? i + 1 : i];
        Vector2 d = after - before;
        d = d * (1.0f / d.Length());
        const float t = static_cast<float>(i) / static_cast<float>(path.size() - 1);
        const float h = half + t * (headHalf - half);
        TrailStrip::Section s;
        s.left = {path[i].x - d.y * h, path[i].y + d.x * h};
        s.right = {path[i].x + d.y * h, path[i].y - d.x * h};
        s.alpha = static_cast<uint8_t>(std::lround(tailAlpha + t * (headAlpha - tailAlpha)));
        sections.push_back(s);
    }
    return sections;
}

struct Shape {
    std::string name;
    std::vector<TrailStrip::Section> sections;
    TrailStrip::Lie lie;
};

// A strip of each lie, narrowing to its tail and fading, as a runner's trail is.
std::vector<Shape> Shapes() {
    std::vector<Vector2> curve;
    for (int i = 0; i <= 24; ++i) {
        const float turn = 0.11f * static_cast<float>(i);
        curve.push_back({80.0f + 55.0f * std::cos(turn), 60.0f + 45.0f * std::sin(turn)});
    }
    return {
        {"along a row",
         Along({{6.3f, 47.5f}, {30.1f, 47.5f}, {71.8f, 47.5f}, {122.4f, 47.5f}, {151.2f, 47.5f}},
               3.2f, 11.7f, 0, 230),
         TrailStrip::Lie::Row},
        {"along a row, flying left",
         Along({{154.6f, 80.2f}, {101.0f, 80.2f}, {64.5f, 80.2f}, {-9.0f, 80.2f}}, 2.1f, 9.4f, 12,
               255),
         TrailStrip::Lie::Row},
        {"down a column",
         Along({{41.7f, -6.0f}, {41.7f, 20.4f}, {41.7f, 58.9f}, {41.7f, 111.3f}}, 1.9f, 8.6f, 0,
               200),
         TrailStrip::Lie::Column},
        {"on a curve", Along(curve, 1.5f, 7.5f, 0, 240), TrailStrip::Lie::Free},
    };
}

void Paint(std::vector<TrailStrip::Section>& sections, uint8_t red, uint8_t green, uint8_t blue) {
    for (TrailStrip::Section& section : sections) {
        section.red = red;
        section.green = green;
        section.blue = blue;
    }
}

// A strip of one colour mixes no colours: it is blended to the pixel as it was before strips
// had two (the fingerprints of what that drew, over the same pixels).
TEST(TrailStripTest, StripOfOneColourIsDrawnAsBefore) {
    const uint64_t before[] = {0xef231ee40349c05eull, 0x285230d352387bc3ull, 0xfdf208d2582b6eaaull,
                               0x09e975c7c02c2bfcull};
    const std::vector<Shape> shapes = Shapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i].name);
        std::vector<TrailStrip::Section> sections = shapes[i].sections;
        ASSERT_EQ(TrailStrip::LieOf(sections), shapes[i].lie);
        Paint(sections, 230, 102, 51);  // 0.9, 0.4, 0.2 of full
        const Surface window = Noise(3);
        TrailStrip strip;
        strip.Prepare(sections, kWidth, kHeight);
        BlendInBands(strip, window.get());
        EXPECT_EQ(Fingerprint(window.get()), before[i]);
    }
}

// Opaque and as wide all along, over black: each pixel down the strip's middle is the colour
// as far from the head's to the end's as the pixel is from the head to the tail, to a step.
TEST(TrailStripTest, StripOfTwoColoursRunsEvenlyFromItsHeadToItsTail) {
    struct Case {
        std::string name;
        Vector2 tail;
        Vector2 head;
        TrailStrip::Lie lie;
    };
    const Case cases[] = {
        {"along a row", {8.3f, 60.0f}, {151.6f, 60.0f}, TrailStrip::Lie::Row},
        {"along a row, flying left", {150.2f, 30.0f}, {4.7f, 30.0f}, TrailStrip::Lie::Row},
        {"up a column", {50.0f, 115.4f}, {50.0f, 3.1f}, TrailStrip::Lie::Column},
        {"across", {12.0f, 104.0f}, {148.0f, 14.0f}, TrailStrip::Lie::Free},
    };
    const int headColour[3] = {250, 20, 40};
    const int endColour[3] = {10, 200, 240};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TrailStrip::Section> sections = Along({c.tail, c.head}, 6.0f, 6.0f, 255, 255);
        sections[0].red = static_cast<uint8_t>(endColour[0]);
        sections[0].green = static_cast<uint8_t>(endColour[1]);
        sections[0].blue = static_cast<uint8_t>(endColour[2]);
        sections[1].red = static_cast<uint8_t>(headColour[0]);
        sections[1].green = static_cast<uint8_t>(headColour[1]);
        sections[1].blue = static_cast<uint8_t>(headColour[2]);
        ASSERT_EQ(TrailStrip::LieOf(sections), c.lie);
        Surface window(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
        SDL_FillRect(window.get(), nullptr, 0);
        TrailStrip strip;
        strip.Prepare(sections, kWidth, kHeight);
        BlendInBands(strip, window.get());

        const Vector2 axis = c.head - c.tail;
        const float length = axis.Length();
        const int steps = static_cast<int>(length);
        int checked = 0;
        for (int k = 1; k < steps; ++k) {
            const Vector2 at = c.tail + axis * (static_cast<float>(k) / length);
            const int x = static_cast<int>(at.x);
            const int y = static_cast<int>(at.y);
            // From the head (0) to the tail (1), at the pixel's centre.
            const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const Vector2 fromTail = centre - c.tail;
            const float toTail =
                1.0f - (fromTail.x * axis.x + fromTail.y * axis.y) / (length * length);
            if (toTail < 0.0f || toTail > 1.0f) {
                continue;
            }
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(window->pixels) + y * window->pitch)[x];
            const int shown[3] = {static_cast<int>((pixel >> 16) & 0xffu),
                                  static_cast<int>((pixel >> 8) & 0xffu),
                                  static_cast<int>(pixel & 0xffu)};
            for (int channel = 0; channel < 3; ++channel) {
                const float exact =
                    static_cast<float>(headColour[channel]) +
                    toTail * static_cast<float>(endColour[channel] - headColour[channel]);
                ASSERT_LE(std::fabs(static_cast<float>(shown[channel]) - exact), 1.0f)
                    << "at " << x << ", " << y << " (" << toTail << " of the way to the tail)"
                    << " channel " << channel;
            }
            ++checked;
        }
        EXPECT_GT(checked, steps / 2);
    }
}

}  // namespace
