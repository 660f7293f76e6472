/*
 * Renames the unreadable file to a free dated name, or writes the bytes already read there if the
 * rename fails. Trimming comes last, so the new copy is weighed against the earlier ones and may
 * itself be dropped. A name is returned only once both steps succeed.
 */
#include "app/ProfileDamagedFile.h"

#include <filesystem>
#include <system_error>

#include "app/StateFileCopies.h"

engine::Result<std::string> MoveDamagedFileAside(engine::DataFolder& folder, std::string_view name,
                                                 std::span<const uint8_t> content,
                                                 engine::DateTime now) {
    using Moved = engine::Result<std::string>;
    constexpr std::string_view kind = StateFileCopies::kDamaged;
    const std::string aside = StateFileCopies::FreeName(folder, name, kind, now);
    const auto from = folder.PathOf(name);
    const auto to = folder.PathOf(aside);
    if (!from || !to) {
        return Moved::Fail("no usable name in the data folder for " + aside);
    }
    // With an error_code, a failed rename is reported here instead of thrown, so the copy can
    // still be tried.
    std::error_code error;
    std::filesystem::rename(*from, *to, error);
    if (error) {
        if (content.empty()) {
            return Moved::Fail("cannot rename it: " + error.message());
        }
        // Unlike a rename, this leaves the original under its own name.
        if (const engine::Status copied = folder.WriteAtomic(aside, content); !copied) {
            return Moved::Fail("cannot rename it (" + error.message() + ") nor copy it (" +
                               copied.error() + ")");
        }
    }
    if (!StateFileCopies::Trim(folder, name, kind, aside)) {
        return Moved::Fail("it was not kept: the " + std::to_string(StateFileCopies::kKeptPerKind) +
                           " copies moved aside before are all larger");
    }
    return Moved::Ok(aside);
}
