/*
 * Looks for a usable font file by testing candidates from the cheapest to the dearest: an
 * environment variable, a fixed list of paths, then a child process. Each candidate goes through
 * IsFile, so a non-empty result named a regular file when it was checked. An empty path stands for
 * failure throughout.
 */
#include "engine/sdl/FontLocator.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::sdl {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
    // With an error_code, a missing or unreachable path counts as no file instead of throwing.
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

fs::path AskFontconfig() {
    // The format prints the bare path with no newline, so the answer needs no trimming. Without
    // fc-match the output is empty, which IsFile turns down.
    FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:style=Book' 2>/dev/null", "r");
    if (pipe == nullptr) {
        return {};
    }
    std::string answer;
    std::array<char, 512> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        answer.append(buffer.data(), read);
    }
    pclose(pipe);
    return fs::path(answer);
}

}  // namespace

const std::vector<fs::path>& FontLocator::KnownPaths() {
    static const std::vector<fs::path> paths = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
    };
    return paths;
}

fs::path FontLocator::Find() {
    if (const char* chosen = std::getenv("QUILLMERE_FONT"); chosen != nullptr && *chosen != '\0') {
        // A chosen path that is no file ends the search; the known paths are not tried.
        return IsFile(chosen) ? fs::path(chosen) : fs::path();
    }
    for (const fs::path& path : KnownPaths()) {
        if (IsFile(path)) {
            return path;
        }
    }
    const fs::path offered = AskFontconfig();
    return IsFile(offered) ? offered : fs::path();
}

fs::path FontLocator::BoldBeside(const fs::path& regular) {
    if (regular.empty()) {
        return {};
    }
    fs::path bold = regular.parent_path() / (regular.stem().string() + "-Bold");
    bold += regular.extension();
    return IsFile(bold) ? bold : fs::path();
}

}  // namespace engine::sdl
