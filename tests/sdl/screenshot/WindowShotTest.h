#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/headless/TempDataFolder.h"
#include "tests/sdl/screenshot/ScreenPicture.h"
#include "tests/sdl/screenshot/WindowSize.h"
#include "tests/sdl/screenshot/XvfbDisplay.h"

// One run of the game in a window for a screenshot: the scene it starts on and the frame it
// photographs, and what else the run needs.
struct Shot {
    std::string scene;
    uint64_t frames = 0;
    std::string pointer = "";  // a pointer script played into the window, or none
    std::optional<uint32_t> seed = std::nullopt;  // none: the game seeds itself
    // A server address nothing answers, so the title screen's version check puts no window
    // over it.
    bool serverUnreachable = false;
    // Leave the renderer to the game (it probes OpenGL and, drawn by the processor as under
    // Xvfb, takes the software renderer instead); otherwise SDL's own software renderer draws
    // straight to the window: the same pixels on every machine.
    bool picksOwnRenderer = false;
};

// The screenshot tests' fixture, portrait and landscape: one virtual display for the suite, the
// test's own data folder for the game, and the game run in a window of the test's size.
class WindowShotTest : public ::testing::TestWithParam<WindowSize> {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Runs `shot` in a window of the test's size and reads back the screenshot of its last
    // frame; an empty picture (width 0) when the game wrote none.
    ScreenPicture Shoot(const Shot& shot);

    static XvfbDisplay* display;
    engine::TempDataFolder folder;

private:
    int shots_ = 0;
};

// The colour of a packaged picture at a point given as fractions of its width and height from
// its upper-left corner.
engine::Color ArtColour(const std::string& sprite, float fx, float fy);
