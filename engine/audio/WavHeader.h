#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// The playing time of a RIFF/WAVE file from its header: the size of its "data" chunk over
// its byte rate. `head` is the start of the file (the chunks up to and including the "data"
// chunk's header must be in it) and `fileSize` the whole file's size, so that a header that
// claims more data than the file holds (a file cut short, or written by a recorder that never
// went back to fill in the size) gives the length of what is really there.
//
// Nothing for anything that is not a readable WAVE header.
std::optional<float> WavLengthSeconds(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace engine
