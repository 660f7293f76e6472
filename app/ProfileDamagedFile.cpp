#include "app/ProfileDamagedFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDamagedSuffix = ".damaged-";

std::string Stamp(engine::DateTime t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return text;
}

void RemoveOlderCopies(const fs::path& kept, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator it(kept.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string file = it->path().filename().string();
        if (file.starts_with(prefix) && it->path().filename() != kept.filename()) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

engine::Result<std::string> MoveDamagedFileAside(engine::DataFolder& folder, std::string_view name,
                                                 std::span<const uint8_t> content,
                                                 engine::DateTime now) {
    using Moved = engine::Result<std::string>;
    const std::string aside = std::string(name) + std::string(kDamagedSuffix) + Stamp(now);
    const auto from = folder.PathOf(name);
    const auto to = folder.PathOf(aside);
    if (!from || !to) {
        return Moved::Fail("no usable name in the data folder for " + aside);
    }
    std::error_code error;
    fs::rename(*from, *to, error);
    if (error) {
        if (content.empty()) {
            return Moved::Fail("cannot rename it: " + error.message());
        }
        if (const engine::Status copied = folder.WriteAtomic(aside, content); !copied) {
            return Moved::Fail("cannot rename it (" + error.message() + ") nor copy it (" +
                               copied.error() + ")");
        }
    }
    RemoveOlderCopies(*to, from->filename().string() + std::string(kDamagedSuffix));
    return Moved::Ok(aside);
}
