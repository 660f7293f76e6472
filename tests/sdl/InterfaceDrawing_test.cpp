// The drawer on SDL's software renderer into a picture in memory, as on a window that keeps its
// frame: the interface over the world, redrawn only where it changed; the world's filled
// sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::sdl::DirtyRegion::PixelRect;
namespace ui = engine::ui;

struct Pixel {
    int r = 0, g = 0, b = 0;
};

class InterfaceDrawingTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override { engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR); }
    void TearDown() override {
        engine::Resources::ClearSearchRoots();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // A canvas at one reference pixel per screen pixel.
    ui::Canvas* MakeCanvas() {
        auto* canvas = engine().CreateObject("Canvas")->AddComponent<ui::Canvas>();
        canvas->SetScaleMode(ui::Canvas::ScaleMode::ConstantPixelSize);
        return canvas;
    }
    ui::Image* Plain(engine::Transform& parent, Color color) {
        auto* object = engine().CreateObject("Image", &parent);
        object->AddComponent<ui::RectTransform>();
        auto* image = object->AddComponent<ui::Image>();
        image->SetColor(color);
        return image;
    }

    // Lays out, collects and draws as the window does; true when anything was drawn.
    bool Draw(bool mayKeep = true) {
        engine().ui().LayOutAll();
        list.Collect(engine(), engine().camera());
        return drawer.Draw(list, engine().camera(), mayKeep);
    }
    Pixel At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(target->pixels) + y * target->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }
    static bool Near(Pixel p, Color c) {
        auto close = [](int v, float want) {
            return std::abs(v - static_cast<int>(want * 255.0f + 0.5f)) <= 2;
        };
        return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
    }
    // The smallest rectangle holding every rectangle the last frame redrew.
    PixelRect Redrawn() const {
        const auto& rects = drawer.dirtyRects();
        if (rects.empty()) {
            return {0, 0, kWidth, kHeight};
        }
        int left = kWidth, top = kHeight, right = 0, bottom = 0;
        for (const PixelRect& r : rects) {
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.w);
            bottom = std::max(bottom, r.y + r.h);
        }
        return {left, top, right - left, bottom - top};
    }

    engine::Engine& engine() { return runner.engine(); }

    engine::HeadlessRunner runner;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    engine::sdl::SpriteTextures sprites{renderer};
    engine::sdl::TextTextures texts{renderer, "", ""};
    engine::sdl::SceneDrawer drawer{renderer, sprites, texts, true};
    engine::sdl::DrawList list;
};

// A window that stands still costs nothing; a bar filling redraws only its own squares; a dim
// over the whole screen fading redraws the screen, and shows the new dim.
TEST_F(InterfaceDrawingTest, OnlyWhatChangedIsDrawnAgain) {
    ASSERT_NE(renderer, nullptr);
    ui::Canvas* canvas = MakeCanvas();
    ui::Image* dim = Plain(canvas->transform(), {0, 0, 0, 0.5f});
    dim->rectTransform()->Stretch();
    ui::Image* panel = Plain(canvas->transform(), {0.2f, 0.4f, 0.8f, 1});
    panel->rectTransform()->Place({0.5f, 0.5f}, {300, 300});
    ui::Image* bar = Plain(panel->transform(), {0.2f, 0.9f, 0.2f, 1});
    bar->rectTransform()->Place({0.5f, 0.5f}, {200, 20});
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillAmount(0.25f);

    ASSERT_TRUE(Draw(false));
    const Color background = engine::sdl::SceneDrawer::kBackground;
    const Color dimmed{background.r * 0.5f, background.g * 0.5f, background.b * 0.5f, 1};
    EXPECT_TRUE(Near(At(10, 10), dimmed));
    EXPECT_TRUE(Near(At(270, 400), {0.2f, 0.4f, 0.8f, 1}));
    EXPECT_TRUE(Near(At(175, 480), {0.2f, 0.9f, 0.2f, 1}));  // filled from the bar's left (170)
    EXPECT_TRUE(Near(At(230, 480), {0.2f, 0.4f, 0.8f, 1}));  // beyond its quarter

    EXPECT_FALSE(Draw());
    EXPECT_FALSE(Draw());

    bar->SetFillAmount(0.75f);
    ASSERT_TRUE(Draw());
    const PixelRect redrawn = Redrawn();
    EXPECT_GE(redrawn.x, 160);
    EXPECT_LE(redrawn.x + redrawn.w, 380);
    EXPECT_GE(redrawn.y, 460);
    EXPECT_LE(redrawn.y + redrawn.h, 500);
    EXPECT_TRUE(Near(At(300, 480), {0.2f, 0.9f, 0.2f, 1}));

    dim->SetAlpha(0.25f);
    ASSERT_TRUE(Draw());
    const Color lighter{background.r * 0.75f, background.g * 0.75f, background.b * 0.75f, 1};
    EXPECT_TRUE(Near(At(10, 10), lighter));
    EXPECT_TRUE(Near(At(270, 400), {0.2f, 0.4f, 0.8f, 1}));

    canvas->gameObject().SetActive(false);
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(Near(At(270, 400), background));
}

// A mask shows its branch only through its own rectangle.
TEST_F(InterfaceDrawingTest, MaskedBranchIsDrawnOnlyInsideTheMask) {
    ASSERT_NE(renderer, nullptr);
    ui::Canvas* canvas = MakeCanvas();
    ui::Image* view = Plain(canvas->transform(), {0.2f, 0.4f, 0.8f, 1});
    view->rectTransform()->Place({0.5f, 0.5f}, {200, 200});  // x 170..370, y 380..580
    view->gameObject().AddComponent<ui::RectMask>();
    ui::Image* content = Plain(view->transform(), {1, 1, 0, 1});
    content->rectTransform()->Place({0.5f, 0.5f}, {100, 600});
    ASSERT_TRUE(Draw(false));
    EXPECT_TRUE(Near(At(270, 390), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(270, 570), {1, 1, 0, 1}));
    EXPECT_TRUE(Near(At(270, 370), engine::sdl::SceneDrawer::kBackground));
    EXPECT_TRUE(Near(At(270, 590), engine::sdl::SceneDrawer::kBackground));
    EXPECT_TRUE(Near(At(200, 480), {0.2f, 0.4f, 0.8f, 1}));
}

// The points bar's material: the sprite drawn from its left to "_Fill" of the part of its
// picture "_AtlassPosition" names (all of it unless set).
TEST_F(InterfaceDrawingTest, FilledWorldSpriteShowsItsShareFromTheLeft) {
    ASSERT_NE(renderer, nullptr);
    engine::GameObject* object = engine().CreateObject("Bar");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite("Common/white");
    sprite->SetSize({4.0f, 1.0f});  // 384 x 96 pixels about the screen's centre: x 78..462
    sprite->SetFloat("_Fill", 0.25f);
    ASSERT_TRUE(Draw(false));
    const Color background = engine::sdl::SceneDrawer::kBackground;
    EXPECT_TRUE(Near(At(80, 480), Color::White()));
    EXPECT_TRUE(Near(At(170, 480), Color::White()));
    EXPECT_TRUE(Near(At(180, 480), background));
    EXPECT_TRUE(Near(At(460, 480), background));

    sprite->SetVector("_AtlassPosition", {0.0f, 0.0f, 0.5f, 1.0f});
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(Near(At(120, 480), Color::White()));
    EXPECT_TRUE(Near(At(130, 480), background));

    sprite->SetFloat("_Fill", 0.0f);
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(Near(At(80, 480), background));
}

}  // namespace
