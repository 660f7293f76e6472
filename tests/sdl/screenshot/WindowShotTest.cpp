/*
 * Runs the game as its own process on a virtual display and reads back the picture it wrote. The
 * suite shares one display, which SetUp checks before each test; Shoot turns a Shot into arguments
 * and environment, runs the game and loads the file. ArtColour reads the colour to expect from the
 * artwork on disk.
 */
#include "tests/sdl/screenshot/WindowShotTest.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/io/Resources.h"
#include "tests/sdl/screenshot/GameProcess.h"

XvfbDisplay* WindowShotTest::display = nullptr;

void WindowShotTest::SetUpTestSuite() {
    display = new XvfbDisplay(2048, 2048);
}

void WindowShotTest::TearDownTestSuite() {
    delete display;
    display = nullptr;
}

void WindowShotTest::SetUp() {
    // A fatal failure here keeps the test body from running without a display.
    ASSERT_FALSE(display->name().empty()) << display->error();
}

ScreenPicture WindowShotTest::Shoot(const Shot& shot) {
    const WindowSize size = GetParam();
    // Numbered so that a test's second picture, shot-2.png, neither overwrites shot-1.png nor is
    // mistaken for it when a run fails.
    const std::filesystem::path file =
        folder.path() / ("shot-" + std::to_string(++shots_) + ".png");
    std::vector<std::string> arguments = {
        "--window",
        "--scene",
        shot.scene,
        "--size",
        std::to_string(size.width) + "x" + std::to_string(size.height),
        "--frames",
        std::to_string(shot.frames),
        "--screenshot",
        file.string()};
    if (!shot.pointer.empty()) {
        arguments.insert(arguments.end(), {"--pointer", shot.pointer});
    }
    if (shot.seed) {
        arguments.insert(arguments.end(), {"--seed", std::to_string(*shot.seed)});
    }
    std::vector<std::pair<std::string, std::string>> environment = {
        {"DISPLAY", display->name()},
        {"SDL_AUDIODRIVER", "dummy"},
        {"QUILLMERE_DATA_HOME", folder.path().string()}};
    if (shot.serverUnreachable) {
        environment.emplace_back("QUILLMERE_SERVER_URL", "http://127.0.0.1:9");
    }
    if (!shot.picksOwnRenderer) {
        environment.insert(environment.end(), {{"SDL_RENDER_DRIVER", "software"},
                                               {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
    }
    const GameRun run = RunGame(arguments, environment, folder.path() / "game.log", 120);
    // Expectations, not assertions, as the function returns a value: a failed run is recorded and
    // the picture still goes back, so callers check its width.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ScreenPicture picture = ScreenPicture::Load(file);
    EXPECT_EQ(picture.width(), size.width) << run.output;
    EXPECT_EQ(picture.height(), size.height);
    return picture;
}

engine::Color ArtColour(const std::string& sprite, float fx, float fy) {
    const auto file = engine::Resources::Locate(sprite + ".png");
    if (!file) {
        ADD_FAILURE() << "no picture for " << sprite;
        return {};
    }
    const ScreenPicture art = ScreenPicture::Load(*file);
    // Fractions stay below 1: at width 64, 0.5 is column 32 but 1.0 is column 64, outside the
    // picture.
    const Rgb pixel = art.Pixel(static_cast<int>(fx * static_cast<float>(art.width())),
                                static_cast<int>(fy * static_cast<float>(art.height())));
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1.0f};
}
