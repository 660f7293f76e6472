/*
 * Builds the entire WAV image in a byte vector, a 44-byte header and then the samples, and writes
 * it out in one call. The helpers append at the end, so the order of calls is the file layout.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

// Low byte first whatever the host's byte order, as RIFF needs: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Copies four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const Sound& sound, const std::filesystem::path& file) {
    const std::vector<float>& samples = sound.samples();
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less these first 8, plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const float s : samples) {
        // Clamping first keeps the product within int16_t; 0.5 gives 16383.5, rounded to 16384.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(value));
    }
    // Opening a stream does not create missing folders, so this comes first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(out.data()),
                 static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(stream);
}

}  // namespace soundgen
