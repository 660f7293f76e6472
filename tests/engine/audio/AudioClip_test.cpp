/*
 * Builds small WAVE files in memory, sound and broken, and checks the length read from their
 * headers, then loads clips from a temporary resource folder. The byte helpers stack up: values
 * and ids make chunks, and chunks make a file whose declared size may differ from the bytes it
 * holds. The loading test points the shared resource root at its own folder and puts the old root
 * back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavHeader.h"
#include "engine/io/Resources.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first, as WAVE files need: 44100 is 0xAC44 and becomes 44 AC 00 00.
void Put32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Copies exactly four characters without the closing zero, so an id must have at least four.
void PutId(Bytes& bytes, const char* id) {
    bytes.insert(bytes.end(), id, id + 4);
}

// The declared size and the real body size are separate, so a chunk can claim more or less than it
// holds.
void PutChunk(Bytes& bytes, const char* id, std::uint32_t declared, size_t bodySize) {
    PutId(bytes, id);
    Put32(bytes, declared);
    bytes.insert(bytes.end(), bodySize, 0);
}

// A WAVE file: a "fmt " chunk with the given byte rate (sample rate 44100, the block size
// making up the rest), optional chunks before the samples, and a "data" chunk that declares
// `declared` bytes and holds `present` of them.
Bytes Wave(std::uint32_t byteRate, std::uint32_t declared, size_t present,
           const std::vector<std::pair<const char*, std::uint32_t>>& before = {}) {
    Bytes bytes;
    PutId(bytes, "RIFF");
    // The overall size stays 0, and the lengths below still come out right, so the reader must not
    // depend on it.
    Put32(bytes, 0);
    PutId(bytes, "WAVE");
    PutId(bytes, "fmt ");
    Put32(bytes, 16);
    // Pairs of 16-bit fields share one value, the first in the low half: format 1 with one
    // channel, then a block of 2 bytes with 16 bits a sample.
    const std::uint32_t fields[] = {1 | (1u << 16), 44100, byteRate, 2 | (16u << 16)};
    for (const std::uint32_t field : fields) {
        Put32(bytes, field);
    }
    for (const auto& [id, size] : before) {
        // Chunks start at even offsets, so a body of odd size gets a padding byte its declared
        // size leaves out: 3 declared, 4 written.
        PutChunk(bytes, id, size, size + (size & 1));
    }
    PutChunk(bytes, "data", declared, present);
    return bytes;
}

TEST(WavHeaderTest, LengthIsTheSamplesPresentOverTheByteRate) {
    struct Case {
        const char* name;
        Bytes file;
        std::optional<float> length;
    };
    Bytes notWave = Wave(88200, 88200, 88200);
    // Byte 8 is the first letter of "WAVE".
    notWave[8] = 'X';
    Bytes shortFmt = Wave(88200, 88200, 10);
    shortFmt[16] = 8;  // "fmt " claims 8 bytes
    Bytes noFormat;
    PutId(noFormat, "RIFF");
    Put32(noFormat, 0);
    PutId(noFormat, "WAVE");
    PutChunk(noFormat, "data", 4, 4);
    Bytes hugeChunk = Wave(88200, 88200, 88200);
    // Offset 36 is just past the 12-byte file header and the 24-byte format chunk. The new chunk
    // claims 0xFFFFFFF0 bytes, enough to wrap a 32-bit offset back to an earlier place.
    hugeChunk.insert(hugeChunk.begin() + 36, {'j', 'u', 'n', 'k', 0xF0, 0xFF, 0xFF, 0xFF});
    const Case cases[] = {
        {"one second", Wave(88200, 88200, 88200), 1.0f},
        {"cut short", Wave(88200, 88200, 44100), 0.5f},
        {"size never filled in", Wave(88200, 0xFFFFFFFFu, 22050), 0.25f},
        {"odd chunk before the samples", Wave(88200, 88200, 88200, {{"LIST", 3}}), 1.0f},
        {"byte rate from rate and block", Wave(0, 88200, 88200), 1.0f},
        {"samples before any format", noFormat, std::nullopt},
        {"not WAVE", notWave, std::nullopt},
        {"format too short", shortFmt, std::nullopt},
        {"truncated header", Bytes(notWave.begin(), notWave.begin() + 20), std::nullopt},
        {"chunk size past the end", hugeChunk, std::nullopt},
        {"empty", Bytes(), std::nullopt},
    };
    // The length is the smaller of declared and present bytes over the byte rate: 22050 / 88200 is
    // 0.25 s. A byte rate of 0 is replaced by 44100 * 2 = 88200.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> length = engine::WavLengthSeconds(c.file, c.file.size());
        ASSERT_EQ(length.has_value(), c.length.has_value());
        if (c.length) {
            EXPECT_FLOAT_EQ(*length, *c.length);
        }
    }
}

TEST(AudioClipTest, LoadsNameAndLengthFromPackagedFilesAndToleratesMissingOnes) {
    // mkdtemp writes the unique name over the X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "quillmere-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    const fs::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    fs::create_directories(root / "Sounds");
    const Bytes wave = Wave(88200, 44100, 44100);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a clip is loaded.
    std::ofstream(root / "Sounds/match.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
    std::ofstream(root / "Sounds/noise.ogg") << "OggS";

    struct Case {
        const char* path;
        const char* name;
        bool found;
        float length;
    };
    const Case cases[] = {
        {"Sounds/match", "match", true, 0.5f},         {"Sounds/match.wav", "match", true, 0.5f},
        {"Sounds/noise.ogg", "noise.ogg", true, 0.0f}, {"Sounds/missing", "missing", false, 0.0f},
        {"../outside", "outside", false, 0.0f},
    };
    // A missing file still gives a clip, with found() false and length 0. A file whose length
    // cannot be read is found but also has length 0. The path is kept as given, and ".wav" is
    // dropped from the name while ".ogg" stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::AudioClipHandle clip = engine::AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->path(), c.path);
        EXPECT_EQ(clip->found(), c.found);
        EXPECT_FLOAT_EQ(clip->length(), c.length);
    }
    engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}

}  // namespace
