#pragma once

#include <filesystem>
#include <vector>

namespace engine::sdl {

// Finds the free font the window writes with, on the system: $QUILLMERE_FONT when set, else
// DejaVu Sans from Debian's fonts-dejavu-core where Debian and its relatives put it, else
// what fontconfig's fc-match offers for it. Empty when none is there; the window then shows
// no text.
class FontLocator {
public:
    static std::filesystem::path Find();
    // The bold face beside `regular` ("DejaVuSans-Bold.ttf" beside "DejaVuSans.ttf"), or empty.
    static std::filesystem::path BoldBeside(const std::filesystem::path& regular);
    // Where DejaVu Sans usually lies, in the order they are tried.
    static const std::vector<std::filesystem::path>& KnownPaths();
};

}  // namespace engine::sdl
