/*
 * Keeps stamped copies of a state file in that file's own directory and limits their number. Keep
 * picks a free name, writes the copy and then trims, and reports success only if the new copy
 * outlived the trim. No list is held in memory: each call reads the directory again and takes time
 * and number from the file names, so the format FreeName writes and the one Describe reads must
 * change together.
 */
#include "app/StateFileCopies.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

namespace StateFileCopies {

namespace {

namespace fs = std::filesystem;

constexpr size_t kStampLength = 15;  // yyyyMMdd-HHmmss

// Zero-padded fields of fixed width make text order equal time order: "20240305-090000" sorts
// before "20240305-143000".
std::string Stamp(engine::DateTime t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return text;
}

std::string_view WithoutLeadingSlash(std::string_view name) {
    return name.starts_with('/') ? name.substr(1) : name;
}

struct Copy {
    fs::path path;
    uintmax_t size = 0;
    // When it was made: its stamp, then its number within that second.
    std::string stamp;
    int number = 1;
};

// The suffix is what follows the kind in the file name: "20240305-143000-2" gives the stamp
// "20240305-143000" and number 2. One too short for a stamp is kept whole as the stamp, with
// number 0.
Copy Describe(const fs::path& path, std::string_view suffix) {
    Copy copy{path, 0, std::string(suffix), 0};
    std::error_code error;
    copy.size = fs::file_size(path, error);
    // On failure file_size returns the largest possible value, which would make an unreadable copy
    // the last to be trimmed; as 0 it goes first.
    if (error) {
        copy.size = 0;
    }
    if (suffix.size() >= kStampLength) {
        copy.stamp = std::string(suffix.substr(0, kStampLength));
        const std::string_view rest = suffix.substr(kStampLength);
        copy.number = 1;
        // With no digits after the dash from_chars leaves the number at 1.
        if (rest.starts_with('-')) {
            std::from_chars(rest.data() + 1, rest.data() + rest.size(), copy.number);
        }
    }
    return copy;
}

std::vector<Copy> CopiesOf(const fs::path& file, std::string_view kind) {
    const std::string prefix = file.filename().string() + std::string(kind);
    std::vector<Copy> copies;
    std::error_code error;
    // The error code keeps a missing or unreadable directory from throwing: the loop ends and the
    // copies found so far are returned.
    for (fs::directory_iterator it(file.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.size() > prefix.size()) {
            copies.push_back(Describe(it->path(), std::string_view(name).substr(prefix.size())));
        }
    }
    return copies;
}

}  // namespace

std::string FreeName(const engine::DataFolder& folder, std::string_view name, std::string_view kind,
                     engine::DateTime now) {
    const std::string stamp = Stamp(now);
    const std::string base = std::string(name) + std::string(kind) + stamp;
    const auto file = folder.PathOf(name);
    if (!file) {
        return base;
    }
    // Past the highest number of that second, even where lower ones were trimmed away, so that
    // the newest copy always sorts as the newest.
    int highest = 0;
    for (const Copy& copy : CopiesOf(*file, kind)) {
        if (copy.stamp == stamp) {
            highest = std::max(highest, copy.number);
        }
    }
    // A copy without a number counts as 1, so the second of that second gets "-2". If just "-4" is
    // left, the next is "-5".
    return highest == 0 ? base : base + "-" + std::to_string(highest + 1);
}

bool Trim(const engine::DataFolder& folder, std::string_view name, std::string_view kind,
          std::string_view newest) {
    const auto file = folder.PathOf(name);
    if (!file) {
        return false;
    }
    std::vector<Copy> copies = CopiesOf(*file, kind);
    if (copies.size() > kKeptPerKind) {
        // The first ones go: the smallest, and of equal size the oldest.
        std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
            return std::tie(a.size, a.stamp, a.number) < std::tie(b.size, b.stamp, b.number);
        });
        // With 7 copies and a limit of 5, the first two in sorted order go. A file that cannot be
        // removed stays and is counted again at the next trim.
        for (size_t i = 0; i < copies.size() - kKeptPerKind; ++i) {
            std::error_code ignored;
            fs::remove(copies[i].path, ignored);
        }
    }
    std::error_code error;
    // The slash must go first: joining a path with an absolute one would drop the parent
    // directory.
    return fs::exists(file->parent_path() / WithoutLeadingSlash(newest), error);
}

engine::Result<std::string> Keep(engine::DataFolder& folder, std::string_view name,
                                 std::string_view kind, std::span<const uint8_t> content,
                                 engine::DateTime now) {
    using Kept = engine::Result<std::string>;
    const std::string copy = FreeName(folder, name, kind, now);
    if (const engine::Status written = folder.WriteAtomic(copy, content); !written) {
        return Kept::Fail(written.error());
    }
    // The trim can take the copy just written: with five copies of 900 bytes, a new one of 100 is
    // the smallest and goes. At equal size the oldest goes instead.
    if (!Trim(folder, name, kind, copy)) {
        return Kept::Fail("the " + std::to_string(kKeptPerKind) +
                          " copies kept already are all larger");
    }
    return Kept::Ok(copy);
}

}  // namespace StateFileCopies
