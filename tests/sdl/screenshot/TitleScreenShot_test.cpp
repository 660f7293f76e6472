// The title screen in a real window on a virtual display, portrait and landscape: the layout's
// pieces stand where the layout's own rule and their measures put them, worked out here, and
// each shows its picture there: the background's lake, the logo's ribbon, Play, the login
// button of an offline profile and the like button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/title/TitleScreenController.h"
#include "app/title/TitleScreenLayout.h"
#include "engine/io/Resources.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using TitleScreenLayout::Placed;
using TitleScreenLayout::Plan;

// One point to look at: which picture, at which point of it (fractions from its upper-left
// corner), and the picture's rectangle on the screen (pixels from the upper-left corner).
struct Probe {
    std::string what;
    std::string sprite;
    Vector2 at;
    Rect onScreen;
};

class TitleScreenShotTest : public WindowShotTest {
protected:
    // No server answers the version check, so no window comes over the title.
    ScreenPicture Shoot() {
        return WindowShotTest::Shoot({.scene = TitleScreenController::kScene,
                                      .frames = 40,
                                      .seed = 7,
                                      .serverUnreachable = true});
    }
};

// The screen as the title lays it out, worked out from the layout's rule: the canvas in
// reference pixels, and each layer's share of it.
struct TitleSpace {
    float width, height;  // screen pixels
    float scale;          // screen pixels per reference pixel

    explicit TitleSpace(WindowSize size)
        : width(static_cast<float>(size.width)), height(static_cast<float>(size.height)) {
        const float match = TitleScreenLayout::kMatchWidthOrHeight;
        scale = std::exp2((1.0f - match) * std::log2(width / 1080.0f) +
                          match * std::log2(height / 1920.0f));
    }
    bool portrait() const { return width < height; }

    // The layers' rectangles in screen pixels from the lower-left corner: tall screens narrower
    // than 10:16 take the top off the characters' and buttons' layers and both ends off the
    // logo's; wide screens wider than 16:9 take the sides off the characters'.
    Rect Layer(const std::string& layer) const {
        Vector2 low{0.0f, 0.0f}, high{1.0f, 1.0f};
        if (portrait()) {
            const float a = std::min(width / height / 0.625f, 1.0f);
            if (layer == "buttons" || layer == "characters") {
                high.y = 1.0f - 0.75f * (1.0f - a);
            } else if (layer == "logo") {
                low.y = 0.25f * (1.0f - a);
                high.y = 1.0f - low.y;
            }
        } else if (layer == "characters") {
            const float a = std::min(1.7777778f / (width / height), 1.0f);
            low.x = 0.25f * (1.0f - a);
            high.x = 1.0f - low.x;
        }
        return {low.x * width, low.y * height, (high.x - low.x) * width, (high.y - low.y) * height};
    }
    // A piece placed in its layer, as a rectangle from the upper-left corner; `ratio` keeps the
    // picture's proportions inside the piece's size (0: stretched over it).
    Rect Piece(const std::string& layer, Placed placed, float ratio = 0.0f) const {
        const Rect in = Layer(layer);
        float w = placed.size.x * scale;
        float h = placed.size.y * scale;
        if (ratio > 0.0f) {
            w = std::min(w, h * ratio);
            h = w / ratio;
        }
        const float cx = in.x + placed.anchor.x * in.width;
        const float cy = height - (in.y + placed.anchor.y * in.height);
        return {cx - w / 2.0f, cy - h / 2.0f, w, h};
    }
    // The background covers the screen, keeping its proportions, about the middle.
    Rect Background(float ratio) const {
        float w = width, h = width / ratio;
        if (h < height) {
            h = height;
            w = height * ratio;
        }
        return {(width - w) / 2.0f, (height - h) / 2.0f, w, h};
    }
};

TEST_P(TitleScreenShotTest, EachPieceShowsItsPictureWhereTheLayoutPutsIt) {
    const WindowSize size = GetParam();
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture picture = Shoot();
    ASSERT_GT(picture.width(), 0);
    const TitleSpace space(size);
    const Plan& plan =
        space.portrait() ? TitleScreenLayout::kPortrait : TitleScreenLayout::kLandscape;
    const Rect background = space.Background(plan.backgroundRatio);
    // The lake, clear of the logo, the guides and the buttons in either layout.
    const Vector2 lake = space.portrait() ? Vector2{0.45f, 0.45f} : Vector2{0.35f, 0.52f};
    const std::vector<Probe> probes = {
        {"the lake", plan.background, lake, background},
        {"the logo's ribbon",
         "Title/logo",
         {0.1244f, 0.763f},
         space.Piece("logo", plan.logo, 900.0f / 380.0f)},
        {"Play", "UI/ButtonGreen", {0.16f, 0.36f}, space.Piece("buttons", plan.play)},
        {"the login button", "UI/ButtonBlue", {0.9f, 0.6f}, space.Piece("buttons", plan.login)},
        {"the like button", "UI/ButtonLike", {0.25f, 0.5f}, space.Piece("buttons", plan.like)},
    };
    std::vector<std::string> wrong;
    for (const Probe& probe : probes) {
        const int x = static_cast<int>(probe.onScreen.x + probe.at.x * probe.onScreen.width);
        const int y = static_cast<int>(probe.onScreen.y + probe.at.y * probe.onScreen.height);
        const Rgb seen = picture.Pixel(x, y);
        if (!Near(seen, ArtColour(probe.sprite, probe.at.x, probe.at.y), 24)) {
            wrong.push_back(probe.what + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                            "): saw " + Describe(seen));
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, TitleScreenShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace
