/*
 * Turns the command line into a LaunchOptions, or into an error text when an argument is unknown,
 * a value is missing or malformed, or options contradict each other. Parse walks the arguments
 * once, hands number and size texts to the small parsers, and checks combinations after the loop,
 * so that they hold whatever order the options came in. WantsWindow later settles a mode left at
 * Auto by looking at the environment.
 */
#include "app/main/LaunchOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

// The whole text must be the number: the end pointer check refuses "3s", and an empty text fails
// in from_chars. NaN is refused too, as its comparison with 0 is false.
bool ParseDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0.0;
}

// Zero is refused, so a frame count of 0 can only mean that none was given. A number too big for T
// comes back from from_chars as an error rather than wrapped.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value > 0;
}

// Unlike ParseWhole this lets 0 through, as it is a valid seed; 4294967296 no longer fits and
// fails.
bool ParseNumber(std::string_view text, uint32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height and fails. The width may be written even when the height is refused; Parse then returns
// no options at all.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseWhole(text.substr(0, x), width) &&
           ParseWhole(text.substr(x + 1), height) && width <= 16384 && height <= 16384;
}

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

const char* LaunchOptions::Usage() {
    return "usage: quillmere [--window | --headless] [options]\n"
           "       quillmere replay --level FILE --seed N --swaps \"r1,c1,r2,c2;...\"\n"
           "       quillmere replay --level FILE --seed N --autoplay\n"
           "  --window           play in a window (the default where there is a display)\n"
           "  --headless         run without a window (the default where there is none)\n"
           "  --seconds N        run for N seconds (headless default 3; 0 runs until closed)\n"
           "  --frames N         stop after N frames\n"
           "  --scene NAME       start in scene NAME instead of the first scene\n"
           "  --size WxH         the window's first size in pixels (default 540x960)\n"
           "  --screenshot FILE  write the window to a PNG once --frames have run\n"
           "  --pointer SCRIPT   press and move the pointer: \"FRAME:down|move|up:X:Y ...\",\n"
           "                     X and Y in world units\n"
           "  --bench-draw [N]   measure N frames (default 600) drawn as fast as they go\n"
           "  --seed N           seed the game's random generator (0 to 4294967295), so the\n"
           "                     same inputs play the same game\n";
}

std::optional<LaunchOptions> LaunchOptions::Parse(int argc, char** argv, std::string& error) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view value =
            hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        // Hands back nullopt for the caller to return, and quotes the refused value when there was
        // one: "--frames 0" ends in "wants a number of frames from 1, not '0'".
        auto wants = [&](const char* what) {
            error = "quillmere: " + std::string(arg) + " wants " + what +
                    (hasValue ? ", not '" + std::string(value) + "'" : "");
            return std::nullopt;
        };
        if (arg == "--window") {
            options.mode = Mode::Window;
        } else if (arg == "--headless") {
            options.mode = Mode::Headless;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!hasValue || !ParseDouble(value, seconds)) {
                return wants("a number of seconds");
            }
            options.seconds = seconds;
            ++i;
        } else if (arg == "--frames") {
            if (!hasValue || !ParseWhole(value, options.frames)) {
                return wants("a number of frames from 1");
            }
            ++i;
        } else if (arg == "--scene") {
            if (!hasValue || value.empty()) {
                return wants("a scene name");
            }
            options.scene = value;
            ++i;
        } else if (arg == "--size") {
            if (!hasValue || !ParseSize(value, options.width, options.height)) {
                return wants("a size in pixels such as 540x960");
            }
            ++i;
        } else if (arg == "--screenshot") {
            if (!hasValue || value.empty()) {
                return wants("a PNG file to write");
            }
            options.screenshot = std::string(value);
            ++i;
        } else if (arg == "--pointer") {
            if (!hasValue) {
                return wants("a pointer script");
            }
            // An empty script is accepted here, and main treats it as no script.
            options.pointer = value;
            ++i;
        } else if (arg == "--bench-draw") {
            options.benchFrames = 600;
            // The value may be left out, so a next argument that starts with "--" is kept for the
            // loop: "--bench-draw --seed 5" measures 600 frames and seeds with 5.
            if (hasValue && !value.starts_with("--")) {
                if (!ParseWhole(value, options.benchFrames)) {
                    return wants("a number of frames from 1");
                }
                ++i;
            }
        } else if (arg == "--seed") {
            uint32_t seed = 0;
            if (!hasValue || !ParseNumber(value, seed)) {
                return wants("a number from 0 to 4294967295");
            }
            options.seed = seed;
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after --help still ends in an error.
            options.help = true;
        } else {
            error = "quillmere: unknown argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    const bool needsWindow = !options.screenshot.empty() || options.benchFrames > 0;
    if (needsWindow && options.mode == Mode::Headless) {
        error = "quillmere: --screenshot and --bench-draw need a window, not --headless";
        return std::nullopt;
    }
    if (needsWindow) {
        // Auto becomes Window, so main reports a window that could not be opened instead of
        // falling back to headless.
        options.mode = Mode::Window;
    }
    // A frame count of 0 means no limit, which would leave no last frame to take the picture
    // after.
    if (!options.screenshot.empty() && options.frames == 0) {
        error = "quillmere: --screenshot wants --frames N to say when";
        return std::nullopt;
    }
    return options;
}

// In Auto either display variable is enough, and an empty one counts as unset. A variable being
// set does not prove that a window will open: main still falls back to headless when none does.
bool LaunchOptions::WantsWindow() const {
    if (mode != Mode::Auto) {
        return mode == Mode::Window;
    }
    return HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY");
}
