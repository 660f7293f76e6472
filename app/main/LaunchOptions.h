#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// How the game was asked to run, from its command line.
struct LaunchOptions {
    enum class Mode { Auto, Window, Headless };

    Mode mode = Mode::Auto;
    // Real seconds to run; unset: 3 headless, until the window is closed in a window.
    std::optional<double> seconds;
    uint64_t frames = 0;  // stop after this many frames; 0: no limit
    std::string scene;    // empty: the game's first scene
    int width = 540;
    int height = 960;
    std::filesystem::path screenshot;
    std::string pointer;  // a pointer script (engine/sdl/PointerScript.h)
    int benchFrames = 0;
    // The seed of the game's random generator; unset: a new one each run.
    std::optional<uint32_t> seed;
    bool help = false;

    // Nothing, with the reason in `error`, for a command line that makes no sense.
    static std::optional<LaunchOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();

    // A window unless asked for none; by default only where there is a display to show it.
    bool WantsWindow() const;
};
