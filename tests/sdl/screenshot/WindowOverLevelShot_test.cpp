// A window over the level in a real window on a virtual display: the check window open over
// level 1's board, behind it the overlay's dimming. The same seed and the same frames without
// the window (the level scene alone) give the board undimmed, so every pixel outside the panel
// can be held against the board it darkens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/check/CheckWindow.h"
#include "app/check/CheckWindows.h"
#include "app/ui/UIOverlay.h"
#include "engine/io/Resources.h"
#include "engine/sdl/SceneDrawer.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowShotTest.h"
#include "tests/sdl/screenshot/WindowSize.h"

namespace {

// A rectangle of pixels from the upper-left corner, as the picture stores them.
struct PixelRect {
    float left, top, right, bottom;
    bool Contains(int x, int y) const {
        return static_cast<float>(x) >= left && static_cast<float>(x) <= right &&
               static_cast<float>(y) >= top && static_cast<float>(y) <= bottom;
    }
    PixelRect Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
};

class WindowOverLevelShotTest : public WindowShotTest {
protected:
    // Past the second the window waits, its fall and the dimming's fade.
    static constexpr uint64_t kFrames = 150;
    static constexpr uint32_t kSeed = 7;

    ScreenPicture Shoot(const std::string& scene) {
        return WindowShotTest::Shoot({.scene = scene, .frames = kFrames, .seed = kSeed});
    }

    // Screen pixels per reference pixel of the windows' canvas (see ui::Canvas).
    static float CanvasScale(WindowSize size) {
        const float byWidth = std::log2(static_cast<float>(size.width) / 1080.0f);
        const float byHeight = std::log2(static_cast<float>(size.height) / 1920.0f);
        return std::exp2(byWidth + (byHeight - byWidth) * CheckWindows::kWindowsMatch);
    }
};

Rgb Halved(Rgb colour) {
    return {colour.r / 2, colour.g / 2, colour.b / 2};
}

bool Within(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The colour of the panel picture's middle, which the sliced panel stretches over its inside.
Rgb PanelColour() {
    const auto file = engine::Resources::Locate("UI/Panel.png");
    if (!file) {
        ADD_FAILURE() << "no picture for UI/Panel";
        return {};
    }
    const ScreenPicture art = ScreenPicture::Load(*file);
    return art.Pixel(art.width() / 2, art.height() / 2);
}

TEST_P(WindowOverLevelShotTest, WindowOverTheDimmedBoard) {
    const WindowSize size = GetParam();
    engine::Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR);
    const ScreenPicture dimmed = Shoot(CheckWindows::kWindowOverLevel);
    const ScreenPicture plain = Shoot(GameScenes::kCoreGame);
    ASSERT_GT(dimmed.width(), 0);
    ASSERT_GT(plain.width(), 0);

    // The panel is centred, its size the layout's at the canvas's scale.
    const float scale = CanvasScale(size);
    const float halfWidth = CheckWindow::kPanelWidth * scale / 2.0f;
    const float halfHeight = CheckWindow::kPanelHeight * scale / 2.0f;
    const float cx = static_cast<float>(size.width) / 2.0f;
    const float cy = static_cast<float>(size.height) / 2.0f;
    const PixelRect panel{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
    // Inside the panel, below its text and clear of its border: the panel's own colour.
    const Rgb parchment = PanelColour();
    for (const float fx : {0.12f, 0.5f, 0.88f}) {
        const int x = static_cast<int>(panel.left + fx * (panel.right - panel.left));
        const int y = static_cast<int>(panel.bottom - 0.1f * (panel.bottom - panel.top));
        EXPECT_TRUE(Within(dimmed.Pixel(x, y), parchment, 24))
            << "panel at (" << x << ", " << y << ") saw " << Describe(dimmed.Pixel(x, y));
    }
    // Just beside the panel's left and right edges the board shows, dimmed.
    for (const float x : {panel.left - 4.0f, panel.right + 4.0f}) {
        const int px = static_cast<int>(x);
        const int py = static_cast<int>(cy);
        EXPECT_TRUE(Within(dimmed.Pixel(px, py), Halved(plain.Pixel(px, py)), 6))
            << "beside the panel at (" << px << ", " << py << ") saw "
            << Describe(dimmed.Pixel(px, py)) << " over " << Describe(plain.Pixel(px, py));
    }

    // Everywhere else (less the title ribbon and the close button above the panel's edge, and
    // the open button under the dimming in the corner) the level is darkened to half.
    const float closeOver = (CheckWindow::kCloseSize / 2.0f - CheckWindow::kCloseInset) * scale;
    const float above = std::max(CheckWindow::kHeaderAbove * scale, closeOver);
    const PixelRect windowParts =
        PixelRect{panel.left, panel.top - above, panel.right + closeOver, panel.bottom}.Grown(6.0f);
    const engine::Vector2 buttonHalf{CheckWindows::kOpenButtonSize.x * scale / 2.0f,
                                     CheckWindows::kOpenButtonSize.y * scale / 2.0f};
    const float buttonX =
        static_cast<float>(size.width) + CheckWindows::kOpenButtonPosition.x * scale;
    const float buttonY =
        static_cast<float>(size.height) - CheckWindows::kOpenButtonPosition.y * scale;
    const PixelRect openButton = PixelRect{buttonX - buttonHalf.x, buttonY - buttonHalf.y,
                                           buttonX + buttonHalf.x, buttonY + buttonHalf.y}
                                     .Grown(6.0f);
    const Rgb background{static_cast<int>(engine::sdl::SceneDrawer::kBackground.r * 255.0f + 0.5f),
                         static_cast<int>(engine::sdl::SceneDrawer::kBackground.g * 255.0f + 0.5f),
                         static_cast<int>(engine::sdl::SceneDrawer::kBackground.b * 255.0f + 0.5f)};
    int checked = 0, onBoard = 0;
    std::vector<std::string> wrong;
    for (int y = 3; y < size.height; y += 12) {
        for (int x = 3; x < size.width; x += 12) {
            if (windowParts.Contains(x, y) || openButton.Contains(x, y)) {
                continue;
            }
            ++checked;
            const Rgb under = plain.Pixel(x, y);
            if (!Within(under, background, 4)) {
                ++onBoard;
            }
            if (!Within(dimmed.Pixel(x, y), Halved(under), 6) && wrong.size() < 20) {
                wrong.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                Describe(dimmed.Pixel(x, y)) + " over " + Describe(under));
            }
        }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    EXPECT_GT(onBoard, checked / 5) << "the board takes its share of the screen";
    engine::Resources::ClearSearchRoots();
}

// Portrait as the game starts, and landscape.
INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowOverLevelShotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace
