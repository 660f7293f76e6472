// A world label's two-colour gradient, as the points and countdown captions over the board
// carry it: written into the label's picture once, not again from frame to frame.
#include "engine/sdl/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/TextLabel.h"
#include "engine/sdl/FontLocator.h"

namespace {

using engine::Color;
using engine::sdl::FontLocator;
using engine::sdl::TextTextures;

// Channels are held as int, 0 to 255 as read by At, so tests can compare them without narrowing.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Expects 32-bit pixels with alpha in the top byte, and x and y inside the surface. The pitch
// counts bytes, so the row is found before the cast: 0xff0000ff reads as blue 255, alpha 255.
Rgba At(const SDL_Surface& pixels, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>(p & 0xff), static_cast<int>(p >> 24)};
}

// The first well-covered pixel of the picture from its top (or its bottom).
std::optional<Rgba> FirstInk(const SDL_Surface& pixels, bool fromTop) {
    for (int i = 0; i < pixels.h; ++i) {
        // From the bottom, i = 0 gives row h - 1, the last one.
        const int y = fromTop ? i : pixels.h - 1 - i;
        for (int x = 0; x < pixels.w; ++x) {
            // Passes over the faint, smoothed rim of a glyph, where coverage is partial.
            if (const Rgba p = At(pixels, x, y); p.a > 200) {
                return p;
            }
        }
    }
    return std::nullopt;
}

TEST(TextTexturesTest, LabelGradientRunsTopToBottomAndIsWrittenOnce) {
    const std::filesystem::path font = FontLocator::Find();
    // A machine without fonts skips the test before SDL_ttf is started, so nothing needs closing.
    if (font.empty()) {
        GTEST_SKIP() << "no font on this system";
    }
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws into `target`, so no window is needed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the life of `texts` before its renderer is destroyed and SDL_ttf is
        // shut down.
        TextTextures texts(renderer, font, FontLocator::BoldBeside(font));
        texts.SetKeepsPixels(true);
        engine::HeadlessRunner runner;
        auto* label = runner.engine().CreateObject("Caption")->AddComponent<engine::TextLabel>();
        label->SetText("8");
        // Red over blue, the red beyond full as the table's greens and reds are.
        label->SetGradient({291 / 255.0f, 0, 0, 1}, {0, 0, 1, 1});

        const TextTextures::Picture* picture = texts.Get(*label, 64);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->pixels, nullptr);
        const std::optional<Rgba> top = FirstInk(*picture->pixels, true);
        const std::optional<Rgba> bottom = FirstInk(*picture->pixels, false);
        ASSERT_TRUE(top && bottom);
        EXPECT_GT(top->r, top->b) << "red above";
        EXPECT_GT(bottom->b, bottom->r) << "blue below";
        EXPECT_LE(top->r, 255);

        texts.EndFrame();
        // Comparing addresses shows that the picture was reused, which equal pixels alone would
        // not.
        EXPECT_EQ(texts.Get(*label, 64), picture) << "the same picture the next frame";
        EXPECT_EQ(texts.size(), 1u);

        label->SetGradient({1, 1, 1, 1}, {160 / 255.0f, 160 / 255.0f, 160 / 255.0f, 1});
        const TextTextures::Picture* grey = texts.Get(*label, 64);
        ASSERT_NE(grey, nullptr);
        EXPECT_NE(grey, picture) << "new colours, a new picture";
        const std::optional<Rgba> foot = FirstInk(*grey->pixels, false);
        ASSERT_TRUE(foot);
        // The bottom colour is 160 and the top 255. The lowest inked pixel may sit a little above
        // the picture's edge, hence a range: a tenth of the way up would give about 170.
        EXPECT_LT(foot->r, 230);
        EXPECT_GT(foot->r, 120);
    }
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
}

}  // namespace
