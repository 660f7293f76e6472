#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/nrbf/NrbfFlatGraph.h"
#include "engine/nrbf/NrbfLimits.h"
#include "engine/nrbf/NrbfResult.h"
#include "engine/nrbf/NrbfValue.h"

namespace engine::nrbf {

// Reads one stream from its header up to its MessageEnd record; whatever follows the end record
// is ignored, because the game's state files are rewritten in place without being truncated.
// References are resolved once the whole stream is read, so they may point forward or back.
// Refused besides what breaks the format: anything past `limits`, a count or length larger
// than the bytes left (LengthNeedsBytes says which lengths), and class, member and class type
// names that are not UTF-8.
// The graph refers into `bytes`, which must outlive it.
Result<FlatGraph> ReadFlatGraph(std::span<const uint8_t> bytes, const Limits& limits = {});
// A temporary would be gone before the graph is read.
Result<FlatGraph> ReadFlatGraph(std::vector<uint8_t>&& bytes, const Limits& limits = {}) = delete;

// The same stream as a Graph to change and write again (the data command's form of it).
Result<Graph> ReadStream(std::span<const uint8_t> bytes, const Limits& limits = {});

}  // namespace engine::nrbf
