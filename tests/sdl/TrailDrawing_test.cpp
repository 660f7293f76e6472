// Trails on the window-keeping renderer: a trail is put down once a frame however many changed
// rectangles it crosses, blended straight into the window's pixels, and looks as the
// renderer's own triangles drew it, rectangle by rectangle, before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Pixels a frame may have where a strip's edge meets another edge and is rounded the other way
// (a strip blended twice along its seams, or too faint, differs in hundreds or thousands).
constexpr int kEdgeMismatches = 100;
// SceneDrawer::kBackground in the pixels.
constexpr uint32_t kBackgroundPixel = 0x1c2130u;

// Frames drawn into a picture in memory, as on a window that keeps its frame: with the drawer
// blending into the pixels itself (`ownPixels`), or all through the renderer as before.
struct Window {
    explicit Window(bool ownPixels) {
        if (ownPixels) {
            drawer.SetTargetPixels(target);
        }
    }
    ~Window() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    bool Draw(engine::Engine& engine) {
        list.Collect(engine, engine.camera());
        return drawer.Draw(list, engine.camera(), true);
    }

    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::sdl::SpriteTextures sprites{renderer};
    engine::sdl::TextTextures texts{renderer, "", ""};
    engine::sdl::SceneDrawer drawer{renderer, sprites, texts, true};
    engine::sdl::DrawList list;
};

uint32_t PixelAt(const SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             y * surface->pitch)[x];
}

// The pixels of `a` unlike `b` by more than `steps` in a channel at the same place and at
// each of the eight around it: a strip's edge rounded a pixel the other way matches its
// neighbour, a wrong colour or a pixel blended twice matches none.
int Mismatches(const SDL_Surface* a, const SDL_Surface* b, int steps) {
    auto near = [&](uint32_t p, uint32_t q) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(static_cast<int>((p >> shift) & 0xffu) -
                         static_cast<int>((q >> shift) & 0xffu)) > steps) {
                return false;
            }
        }
        return true;
    };
    int mismatches = 0;
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    matched = nx >= 0 && ny >= 0 && nx < b->w && ny < b->h &&
                              near(PixelAt(a, x, y), PixelAt(b, nx, ny));
                }
            }
            mismatches += matched ? 0 : 1;
        }
    }
    return mismatches;
}

engine::TrailRenderer* AddTrail(engine::Engine& engine, Color colour, float width) {
    engine::GameObject* runner = engine.CreateObject("Runner");
    auto* trail = runner->AddComponent<engine::TrailRenderer>();
    trail->SetColor(colour);
    trail->SetStartWidth(width);
    trail->SetEndWidth(0.5f * width);
    trail->SetTime(0.4f);
    return trail;
}

engine::SpriteRenderer* AddSquare(engine::Engine& engine, Vector3 at, float side) {
    engine::GameObject* object = engine.CreateObject("Square");
    object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale(side);
    auto* square = object->AddComponent<engine::SpriteRenderer>();
    square->SetSprite("Common/white");
    return square;
}

class TrailDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR); }
    void TearDown() override { engine::Resources::ClearSearchRoots(); }
};

// Along a row, down a column and on a curve, in one colour and in two: each frame as the
// renderer's triangles drew it, to a step or two but where the two round a pixel on the
// strip's edge differently.
TEST_F(TrailDrawingTest, TrailLooksAsTheRenderersTrianglesDrewIt) {
    struct Case {
        std::string name;
        std::function<Vector3(int)> at;  // where the runner is on each frame
    };
    const Case cases[] = {
        {"along a row",
         [](int f) {
             return Vector3{-2.4f + 0.013f * f * f, 0.3f, 0.0f};
         }},
        {"down a column",
         [](int f) {
             return Vector3{0.7f, 4.0f - 0.02f * f * f, 0.0f};
         }},
        {"on a curve",
         [](int f) {
             const float turn = 0.09f * static_cast<float>(f);
             return Vector3{2.0f * std::cos(turn) - 1.0f, 3.0f * std::sin(turn) - 1.0f, 0.0f};
         }},
    };
    const Color head{0.9f, 0.4f, 0.2f, 0.8f};
    for (const auto& [c, end] :
         {std::pair{cases[0], head}, std::pair{cases[1], head}, std::pair{cases[2], head},
          std::pair{cases[0], Color{0.1f, 0.7f, 1.0f, 0.8f}},
          std::pair{cases[1], Color{0.2f, 1.0f, 0.3f, 0.8f}},
          std::pair{cases[2], Color{0.3f, 0.1f, 0.9f, 0.8f}}}) {
        const bool twoColours = !(end == head);
        SCOPED_TRACE(c.name + (twoColours ? ", in two colours" : ""));
        engine::HeadlessRunner runner;
        engine::TrailRenderer* trail = AddTrail(runner.engine(), head, 0.8f);
        trail->SetColors(head, end);
        AddSquare(runner.engine(), {0.0f, -1.0f, 1.0f}, 2.0f);  // under the trails
        Window window(true);
        Window before(false);
        ASSERT_NE(window.renderer, nullptr);
        ASSERT_NE(before.renderer, nullptr);
        for (int frame = 0; frame < 30; ++frame) {
            trail->transform().SetLocalPosition(c.at(frame));
            runner.Step();
            window.Draw(runner.engine());
            before.Draw(runner.engine());
            // A pixel on the strip's edge may be rounded the other way; SDL's triangles also
            // leave a crack between two now and then, which the strip here fills. SDL rounds
            // its triangles' colours down before it blends them, a few steps more; and it
            // takes them a little off the pixel's centre, which shows while the strip is a
            // few pixels long and runs from one colour to the other within one or two.
            if (twoColours && frame < 4) {
                continue;
            }
            const int steps = twoColours ? 6 : 3;
            ASSERT_LE(Mismatches(window.target, before.target, steps), kEdgeMismatches)
                << "frame " << frame;
            // Where the runner was the frame before is under its trail.
            const Vector3 behind = c.at(frame - 1);
            const int hx = static_cast<int>(270.0f + 96.0f * behind.x);
            const int hy = static_cast<int>(480.0f - 96.0f * behind.y);
            if (frame > 1 && hx >= 0 && hy >= 0 && hx < kWidth && hy < kHeight) {
                EXPECT_NE(PixelAt(window.target, hx, hy) & 0xffffffu, kBackgroundPixel)
                    << "frame " << frame << ": the trail is drawn";
            }
        }
        EXPECT_EQ(window.drawer.lastTrailDraws(), 1u);
    }
}

// Blinking squares beside the start of a trail along a row make every other row of squares
// change differently, so the trail crosses a changed rectangle per row: the renderer's
// triangles are drawn once for each, the trail on the window's pixels once.
TEST_F(TrailDrawingTest, TrailCrossingManyChangedRectanglesIsDrawnOnce) {
    engine::HeadlessRunner runner;
    engine::TrailRenderer* trail = AddTrail(runner.engine(), {0.3f, 0.6f, 1.0f, 1.0f}, 1.0f);
    trail->SetEndWidth(1.0f);
    trail->SetTime(5.0f);
    // The trail's tail at x 78 pixels, rows 432 to 528; squares of ten pixels just left of
    // it, in every other row of the drawer's squares.
    std::vector<engine::SpriteRenderer*> blinking;
    for (int row : {27, 29, 31}) {
        const float y = (480.0f - (static_cast<float>(row) * 16.0f + 8.0f)) / 96.0f;
        blinking.push_back(AddSquare(runner.engine(), {-2.3f, y, 0.0f}, 0.1f));
    }
    Window window(true);
    Window before(false);
    ASSERT_NE(window.renderer, nullptr);
    for (int frame = 0; frame < 20; ++frame) {
        trail->transform().SetLocalPosition({-2.0f + 0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        for (engine::SpriteRenderer* square : blinking) {
            square->SetColor(frame % 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
        }
        runner.Step();
        ASSERT_TRUE(window.Draw(runner.engine()));
        ASSERT_TRUE(before.Draw(runner.engine()));
        if (frame < 2) {
            continue;  // the first frames are drawn whole
        }
        ASSERT_FALSE(window.drawer.dirtyRects().empty()) << "frame " << frame;
        EXPECT_GE(before.drawer.lastTrailDraws(), 6u) << "frame " << frame;
        EXPECT_EQ(window.drawer.lastTrailDraws(), 1u) << "frame " << frame;
        EXPECT_LE(Mismatches(window.target, before.target, 3), kEdgeMismatches)
            << "frame " << frame;
    }
}

// A token's trail in two colours flying faster and faster along a row, lasting long enough not
// to fade: the head's colour by the token, the end's at the tail and halfway between the two
// halfway along the trail's length (not where the token was halfway through its flight), on
// the window's pixels and through the renderer alike.
TEST_F(TrailDrawingTest, TrailOfTwoColoursRunsFromItsHeadToItsTailAlongItsLength) {
    const Color head{250 / 255.0f, 20 / 255.0f, 40 / 255.0f, 1.0f};
    const Color end{10 / 255.0f, 200 / 255.0f, 240 / 255.0f, 1.0f};
    engine::HeadlessRunner runner;
    engine::TrailRenderer* trail = AddTrail(runner.engine(), head, 0.5f);
    trail->SetColors(head, end);
    trail->SetEndWidth(0.5f);
    trail->SetTime(1000.0f);
    Window window(true);
    Window before(false);
    ASSERT_NE(window.renderer, nullptr);
    ASSERT_NE(before.renderer, nullptr);
    auto at = [](int frame) { return -2.5f + 0.003f * static_cast<float>(frame * frame); };
    constexpr int kFrames = 41;
    for (int frame = 0; frame < kFrames; ++frame) {
        trail->transform().SetLocalPosition({at(frame), 0.3f, 0.0f});
        runner.Step();
        window.Draw(runner.engine());
        before.Draw(runner.engine());
    }
    // In pixels: the tail at 30, the head at 491, on row 451.
    const float tail = 270.0f + 96.0f * at(0);
    const float tip = 270.0f + 96.0f * at(kFrames - 1);
    const int row = static_cast<int>(480.0f - 96.0f * 0.3f);
    struct Spot {
        std::string name;
        float toTail;  // of the trail's length from the head
    };
    const Spot spots[] = {{"by the head", 0.01f}, {"halfway", 0.5f}, {"at the tail", 0.99f}};
    for (const Window* drawn : {&window, &before}) {
        SCOPED_TRACE(drawn == &window ? "on the window's pixels" : "through the renderer");
        for (const Spot& spot : spots) {
            SCOPED_TRACE(spot.name);
            const int x = static_cast<int>(tip + spot.toTail * (tail - tip));
            const uint32_t pixel = PixelAt(drawn->target, x, row);
            const float expected[3] = {head.r + spot.toTail * (end.r - head.r),
                                       head.g + spot.toTail * (end.g - head.g),
                                       head.b + spot.toTail * (end.b - head.b)};
            for (int channel = 0; channel < 3; ++channel) {
                const auto shown = static_cast<float>((pixel >> (16 - 8 * channel)) & 0xffu);
                EXPECT_NEAR(shown, 255.0f * expected[channel], 3.0f)
                    << "channel " << channel << " at " << x;
            }
        }
    }
}

// A trail that fades in from its head (clear there, solid at its tail) still shows.
TEST_F(TrailDrawingTest, TrailClearAtItsHeadShowsTowardsItsTail) {
    engine::HeadlessRunner runner;
    engine::TrailRenderer* trail = AddTrail(runner.engine(), Color::White(), 0.5f);
    trail->SetColors({1.0f, 1.0f, 1.0f, 0.0f}, Color::White());
    trail->SetTime(1000.0f);
    Window window(true);
    Window before(false);
    for (int frame = 0; frame < 20; ++frame) {
        trail->transform().SetLocalPosition({-2.0f + 0.2f * static_cast<float>(frame), 0.0f, 0.0f});
        runner.Step();
        window.Draw(runner.engine());
        before.Draw(runner.engine());
    }
    // Near the tail, at x -1.9 (pixel 87) on the middle row.
    for (const Window* drawn : {&window, &before}) {
        EXPECT_NE(PixelAt(drawn->target, 87, 480) & 0xffffffu, kBackgroundPixel)
            << (drawn == &window ? "on the window's pixels" : "through the renderer");
    }
}

}  // namespace
