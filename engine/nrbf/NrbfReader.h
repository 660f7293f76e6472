#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Bounds that keep a damaged or hostile file from costing more than a refusal. The game's
// largest file (the profile) needs a few thousand objects and values.
struct ReaderLimits {
    size_t maxObjects = size_t{1} << 20;
    size_t maxValues = size_t{1} << 22;  // class members and array elements together
    int maxDepth = 64;                   // records nested inside member values or elements
};

// Reads one stream from its header up to its MessageEnd record; whatever follows the end record
// is ignored, because the game's state files are rewritten in place without being truncated.
// References are resolved once the whole stream is read, so they may point forward or back.
Result<Graph> ReadStream(std::span<const uint8_t> bytes, const ReaderLimits& limits = {});

}  // namespace engine::nrbf
