// Sprites turned by quarter turns on the window-keeping renderer: drawn from a picture turned
// once, pixel for pixel, so that a row of them meets edge to edge as upright ones do, with no
// seam where what is behind shows through.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/SurfacePixels.h"
#include "engine/sdl/TextTextures.h"

namespace {

uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
}

// The picture's pixels, row by row from the top, as letters: each pixel's blue channel.
std::string Letters(const SDL_Surface* surface) {
    std::string text;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            text += static_cast<char>(PixelAt(surface, x, y) & 0xffu);
        }
        text += '|';
    }
    return text;
}

// A quarter turn counter-clockwise on screen takes the top row to the left column, read
// upward; two turn the picture over; three take the top row to the right column.
TEST(QuarterTurnsTest, APictureTurnsPixelForPixel) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::string abc = "abcdef";
    for (int i = 0; i < 6; ++i) {
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                    (i / 3) * picture->pitch)[i % 3] =
            0xff000000u | static_cast<uint32_t>(abc[static_cast<size_t>(i)]);
    }
    struct Case {
        int turns;
        std::string letters;
    };
    for (const Case& c : {Case{0, "abc|def|"}, Case{1, "cf|be|ad|"}, Case{2, "fed|cba|"},
                          Case{3, "da|eb|fc|"}, Case{4, "abc|def|"}, Case{-1, "da|eb|fc|"}}) {
        SDL_Surface* turned = engine::sdl::SurfacePixels::QuarterTurned(picture, c.turns);
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(Letters(turned), c.letters) << c.turns;
        SDL_FreeSurface(turned);
    }
    SDL_FreeSurface(picture);
}

// A row of half-seen squares at places that fall between pixels: turned by a quarter turn, by
// two or by three, every pixel of the row is the one colour an upright row gives.
TEST(QuarterTurnsTest, TurnedSquaresMeetWithoutSeams) {
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    constexpr int kWidth = 400;
    constexpr int kHeight = 200;
    std::vector<uint32_t> upright;
    for (const float turn : {0.0f, -90.0f, -180.0f, -270.0f, 90.0f}) {
        SCOPED_TRACE(turn);
        engine::HeadlessRunner runner;
        engine::Engine& engine = runner.engine();
        engine.screen().SetSize(kWidth, kHeight);
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* square = engine.CreateObject("Square");
            square->transform().SetLocalPosition({-3.13f + 0.731f * i, 0.217f, 0.0f});
            square->transform().SetLocalScale(0.731f);
            square->transform().SetLocalRotation(turn);
            auto* sprite = square->AddComponent<engine::SpriteRenderer>();
            sprite->SetSprite("Common/white");
            sprite->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
        }
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        {
            engine::sdl::SpriteTextures sprites{renderer};
            engine::sdl::TextTextures texts{renderer, "", ""};
            engine::sdl::SceneDrawer drawer{renderer, sprites, texts, true};
            engine::sdl::DrawList list;
            list.Collect(engine, engine.camera());
            drawer.Draw(list, engine.camera());
        }
        // Across the row's middle, from the first square's middle to the last's.
        const engine::Vector3 from = engine.camera().WorldToScreenPoint({-3.13f, 0.217f, 0.0f});
        const engine::Vector3 to =
            engine.camera().WorldToScreenPoint({-3.13f + 0.731f * 5, 0.217f, 0.0f});
        const int y = kHeight - static_cast<int>(from.y);
        std::vector<uint32_t> row;
        for (int x = static_cast<int>(from.x); x <= static_cast<int>(to.x); ++x) {
            row.push_back(PixelAt(target, x, y));
        }
        if (upright.empty()) {
            upright = row;
            for (uint32_t pixel : row) {
                ASSERT_EQ(pixel, row.front()) << "the upright row is one colour";
            }
        } else {
            EXPECT_EQ(row, upright);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    engine::Resources::ClearSearchRoots();
}

}  // namespace
