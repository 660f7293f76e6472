/*
 * Finds packaged resources by relative path and loads them as bytes or text. LoadText builds on
 * LoadBytes, which, like Exists, relies on Locate to check the path and search the main root, then
 * the added roots in order. The main root is chosen at first use and kept until SetRoot changes
 * it. One mutex guards both the main root and the added ones; the search itself runs on copies,
 * without the lock.
 */
#include "engine/io/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The order is the priority: with both "a.txt" and "a.json" in a root, "a" finds "a.txt".
constexpr std::array<std::string_view, 6> kExtensions = {".bytes", ".txt", ".json",
                                                         ".csv",   ".xml", ".png"};

std::mutex rootMutex;
std::optional<fs::path> chosenRoot;
std::vector<fs::path> extraRoots;

fs::path ExecutableFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

// Tries the environment, then "data" beside the executable, then the built-in folder. Only the
// second is checked for existence.
fs::path SearchRoot() {
    if (const char* env = std::getenv("QUILLMERE_DATA_DIR"); env != nullptr && *env != '\0') {
        return fs::path(env);
    }
    std::error_code error;
    // When the executable's folder is unknown, `beside` is just "data" with an empty parent;
    // without that test it would be looked up in the working directory.
    if (const fs::path beside = ExecutableFolder() / "data";
        !beside.parent_path().empty() && fs::is_directory(beside, error)) {
        return beside;
    }
    return fs::path(QUILLMERE_SOURCE_DATA_DIR);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

bool Resources::IsValidPath(std::string_view path) {
    // A leading slash would make the path absolute, and joining it to a root would drop the root.
    if (path.empty() || path.front() == '/') {
        return false;
    }
    for (const char c : path) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    size_t start = 0;
    // The bound includes the end so that a trailing slash is caught: for "a/", the second round
    // starts at 2, finds an empty part and refuses the path.
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

fs::path Resources::Root() {
    std::lock_guard lock(rootMutex);
    if (!chosenRoot) {
        chosenRoot = SearchRoot();
    }
    return *chosenRoot;
}

void Resources::SetRoot(fs::path root) {
    std::lock_guard lock(rootMutex);
    // An empty root forgets the choice, so the next Root() searches again and reads the
    // environment anew.
    if (root.empty()) {
        chosenRoot.reset();
    } else {
        chosenRoot = std::move(root);
    }
}

void Resources::AddSearchRoot(fs::path root) {
    std::lock_guard lock(rootMutex);
    // A root added twice keeps its first place in the order.
    if (!root.empty() &&
        std::find(extraRoots.begin(), extraRoots.end(), root) == extraRoots.end()) {
        extraRoots.push_back(std::move(root));
    }
}

void Resources::ClearSearchRoots() {
    std::lock_guard lock(rootMutex);
    extraRoots.clear();
}

std::vector<fs::path> Resources::SearchRoots() {
    // Root() takes rootMutex itself, so it must be called before the lock below; the mutex is not
    // recursive.
    std::vector<fs::path> roots{Root()};
    std::lock_guard lock(rootMutex);
    roots.insert(roots.end(), extraRoots.begin(), extraRoots.end());
    return roots;
}

Result<fs::path> Resources::Locate(std::string_view path) {
    if (!IsValidPath(path)) {
        return Result<fs::path>::Fail("refused resource path \"" + std::string(path) + "\"");
    }
    // Each root is tried with all extensions before the next, so "a.png" in the main root wins
    // over an exact "a" in an added one.
    for (const fs::path& root : SearchRoots()) {
        const fs::path exact = root / fs::path(path);
        if (IsRegularFile(exact)) {
            return Result<fs::path>::Ok(exact);
        }
        for (const std::string_view extension : kExtensions) {
            fs::path candidate = exact;
            // Appends to the whole name and replaces nothing: "a.b" becomes "a.b.bytes".
            candidate += extension;
            if (IsRegularFile(candidate)) {
                return Result<fs::path>::Ok(std::move(candidate));
            }
        }
    }
    return Result<fs::path>::Fail("resource not found: " + std::string(path));
}

bool Resources::Exists(std::string_view path) {
    return Locate(path).ok();
}

Result<Bytes> Resources::LoadBytes(std::string_view path) {
    const Result<fs::path> file = Locate(path);
    if (!file) {
        return Result<Bytes>::Fail(file.error());
    }
    return file_access::ReadFile(*file);
}

Result<std::string> Resources::LoadText(std::string_view path) {
    const Result<Bytes> bytes = LoadBytes(path);
    if (!bytes) {
        return Result<std::string>::Fail(bytes.error());
    }
    std::string text(bytes->begin(), bytes->end());
    // Drops the three bytes of a UTF-8 byte order mark, which would otherwise reach parsers as
    // part of the text. LoadBytes leaves them in.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return Result<std::string>::Ok(std::move(text));
}

}  // namespace engine
