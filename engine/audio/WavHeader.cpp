/*
 * Walks the chunks at the start of a RIFF/WAVE file and divides the size of the sound data by the
 * byte rate. The "fmt " chunk must come before "data", since it supplies the rate; other chunks
 * are skipped by their stated size. Numbers are put together byte by byte from little-endian
 * order, so the machine's own byte order does not matter.
 */
#include "engine/audio/WavHeader.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// No bounds are checked here; the caller makes sure that four bytes from `at` lie within the span.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::uint64_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::uint64_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool IdIs(std::span<const std::uint8_t> bytes, std::uint64_t at, const char (&id)[5]) {
    return std::memcmp(bytes.data() + at, id, 4) == 0;
}

}  // namespace

std::optional<float> WavLengthSeconds(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    const std::uint64_t size = head.size();
    if (size < 12 || !IdIs(head, 0, "RIFF") || !IdIs(head, 8, "WAVE")) {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    // Offsets stay 64-bit so that chunk sizes near 4 GiB cannot wrap them round.
    std::uint64_t at = 12;
    while (at + 8 <= size) {
        const std::uint64_t chunkSize = ReadU32(head, at + 4);
        const std::uint64_t body = at + 8;
        if (IdIs(head, at, "fmt ")) {
            // The fields read below reach up to 14 bytes into the chunk, so its 16 basic bytes
            // must be in the head.
            if (chunkSize < 16 || body + 16 > size) {
                return std::nullopt;
            }
            byteRate = ReadU32(head, body + 8);
            // Without a stated byte rate it is the sample rate times the block size: 44100 with
            // blocks of 4 gives 176400. The product is capped to fit 32 bits.
            if (byteRate == 0) {
                const std::uint64_t sampleRate = ReadU32(head, body + 4);
                const std::uint64_t blockAlign = ReadU16(head, body + 12);
                byteRate = static_cast<std::uint32_t>(
                    std::min<std::uint64_t>(sampleRate * blockAlign, UINT32_MAX));
            }
        } else if (IdIs(head, at, "data")) {
            if (byteRate == 0) {
                return std::nullopt;
            }
            // A chunk claiming 176400 bytes from offset 44 of an 88244-byte file has 88200
            // present, which at 176400 bytes a second is 0.5 s.
            const std::uint64_t present = fileSize > body ? fileSize - body : 0;
            const std::uint64_t dataBytes = std::min(chunkSize, present);
            return static_cast<float>(static_cast<double>(dataBytes) / byteRate);
        }
        // The offset grows by at least the 8 header bytes, so an empty chunk cannot stall the
        // loop.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace engine
