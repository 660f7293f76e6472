// The game in a real window on a virtual display: it draws a scene, writes a screenshot and
// the test reads the pixels back where the camera puts each thing. More scenes (the board of
// a level, played by a scripted swap) are checked the same way through Shoot().
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "engine/render/Camera.h"
#include "engine/sdl/CheckScenes.h"
#include "engine/sdl/SceneDrawer.h"
#include "screenshot/GameProcess.h"
#include "screenshot/ScreenPicture.h"
#include "screenshot/XvfbDisplay.h"

namespace {

namespace check = engine::sdl::CheckScenes;
using engine::Color;
using engine::Vector3;

struct WindowSize {
    int width;
    int height;
};

std::string SizeName(const ::testing::TestParamInfo<WindowSize>& size) {
    return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

class ScreenshotTest : public ::testing::TestWithParam<WindowSize> {
protected:
    static void SetUpTestSuite() { display = new XvfbDisplay(2048, 2048); }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }

    void SetUp() override { ASSERT_FALSE(display->name().empty()) << display->error(); }

    // Runs the game in a window of `size` on `scene` for `frames` frames, with the pointer
    // script `pointer`, and reads the screenshot of the last frame.
    ScreenPicture Shoot(const std::string& scene, WindowSize size, int frames,
                        const std::string& pointer = "") {
        const std::filesystem::path shot = folder.path() / (scene + ".png");
        std::vector<std::string> arguments = {
            "--window",
            "--scene",
            scene,
            "--size",
            std::to_string(size.width) + "x" + std::to_string(size.height),
            "--frames",
            std::to_string(frames),
            "--screenshot",
            shot.string()};
        if (!pointer.empty()) {
            arguments.insert(arguments.end(), {"--pointer", pointer});
        }
        const GameRun run = RunGame(arguments,
                                    {{"DISPLAY", display->name()},
                                     // SDL's own software renderer, straight to the
                                     // window: the same pixels on every machine.
                                     {"SDL_RENDER_DRIVER", "software"},
                                     {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                                     {"SDL_AUDIODRIVER", "dummy"},
                                     {"QUILLMERE_DATA_HOME", folder.path().string()}},
                                    folder.path() / "game.log", 120);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ScreenPicture picture = ScreenPicture::Load(shot);
        EXPECT_EQ(picture.width(), size.width) << run.output;
        EXPECT_EQ(picture.height(), size.height);
        return picture;
    }

    static XvfbDisplay* display;
    engine::TempDataFolder folder;
};

XvfbDisplay* ScreenshotTest::display = nullptr;

// The pixel at `world` has `colour`.
#define EXPECT_COLOUR_AT(picture, world, colour, tolerance)                            \
    do {                                                                               \
        const Rgb seen = (picture).At(world);                                          \
        EXPECT_TRUE(Near(seen, colour, tolerance))                                     \
            << "at (" << (world).x << ", " << (world).y << ") saw " << Describe(seen); \
    } while (false)

Vector3 Offset(Vector3 p, float dx, float dy) {
    return {p.x + dx, p.y + dy, p.z};
}

TEST_P(ScreenshotTest, CheckSceneIsDrawnWhereTheCameraPutsIt) {
    const Vector3 pressed{1.0f, -4.0f, 0.0f};
    const std::string press = "4:down:1:-4 5:up:1:-4";
    ScreenPicture picture = Shoot(check::kScreenCheck, GetParam(), 10, press);
    ASSERT_GT(picture.width(), 0);
    picture.SetCamera({0.0f, 0.0f, -10.0f}, engine::Camera::kDefaultOrthographicSize);
    const Color background = engine::sdl::SceneDrawer::kBackground;

    EXPECT_COLOUR_AT(picture, check::kRed.position, check::kRed.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kRed.position, 0.6f, 0.0f), background, 8);
    // Scaled by its object.
    EXPECT_COLOUR_AT(picture, Offset(check::kGreen.position, 0.65f, 0.0f), check::kGreen.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kGreen.position, 0.9f, 0.0f), background, 8);
    // Depth order, whatever the creation order.
    EXPECT_COLOUR_AT(picture, check::kFront.position, check::kFront.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kFront.position, 0.65f, 0.0f), check::kBehind.color, 8);
    // Sorting order at equal depth.
    EXPECT_COLOUR_AT(picture, check::kOnTop.position, check::kOnTop.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kOnTop.position, 0.0f, 0.65f), check::kBelow.color, 8);
    // Turned a quarter turn: upright.
    EXPECT_COLOUR_AT(picture, Offset(check::kTurned.position, 0.0f, 0.6f), check::kTurned.color, 8);
    EXPECT_COLOUR_AT(picture, Offset(check::kTurned.position, 0.6f, 0.0f), background, 8);
    // Half alpha blends with what is behind.
    const Color halfway{(background.r + 1.0f) / 2, (background.g + 1.0f) / 2,
                        (background.b + 1.0f) / 2, 1.0f};
    EXPECT_COLOUR_AT(picture, check::kHalfWhite.position, halfway, 8);
    // The red gem of the packaged art, and the placeholder of a sprite with no file.
    EXPECT_COLOUR_AT(picture, check::kRedGem, (Color{232 / 255.0f, 51 / 255.0f, 58 / 255.0f}), 24);
    EXPECT_COLOUR_AT(picture, check::kMissing, (Color{1.0f, 0.0f, 1.0f}), 8);
    // Text was written.
    EXPECT_GT(picture.CountBright(check::kText, {1.6f, 0.3f}, 200), 40);
    // The scripted press reached the game through the window's mouse events, at the world
    // point it was aimed at.
    EXPECT_COLOUR_AT(picture, pressed, check::kMarkerColor, 8);
}

// Portrait as the game starts, and landscape: the screen follows the window.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ScreenshotTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}), SizeName);

}  // namespace
