#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/io/Result.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// The two ways the engine touches files, shared by packaged resources and the data folder.
namespace file_access {

// The whole content of a regular file.
Result<Bytes> ReadFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a reader (or the next start after a crash or power
// loss) sees either the old file whole or the new one whole: the bytes go to a temporary file
// beside it, are flushed to the disk, and the temporary is renamed over the old file; then the
// folder is flushed so the rename itself lasts. On any failure the temporary is removed, the
// old file is left as it was and the failure is reported.
Status WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporaries that writes of `path` killed midway left beside it (a crash, a power
// loss, kill -9), and returns how many went. Only while no write of `path` runs: it cannot tell
// a forgotten temporary from one being written.
size_t RemoveTemporariesOf(const std::filesystem::path& path);

}  // namespace file_access

}  // namespace engine
