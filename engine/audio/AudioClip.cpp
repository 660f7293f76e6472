/*
 * Turns a packaged path into an unchanging clip description. Load locates the file, works out its
 * playing time from the head of the file and records whether it was there, while Create skips the
 * disk. A length that cannot be found becomes 0 instead of an error, and AudioSource::Play ignores
 * such a clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/audio/WavHeader.h"
#include "engine/io/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Enough for the chunks that come before the samples; the samples themselves are never read
// here, so a long piece of music costs no more to load than a click.
constexpr std::streamsize kHeadBytes = 64 * 1024;

// The path with .wav added is tried first; the path as given is the fallback, which serves callers
// that name the extension themselves.
Result<fs::path> LocateSound(std::string_view path) {
    if (Result<fs::path> wav = Resources::Locate(std::string(path) + ".wav")) {
        return wav;
    }
    return Resources::Locate(path);
}

float LengthOf(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return 0.0f;
    }
    std::vector<std::uint8_t> head(static_cast<size_t>(kHeadBytes));
    in.read(reinterpret_cast<char*>(head.data()), kHeadBytes);
    // A file shorter than the buffer ends the read early, so the buffer is cut to the bytes that
    // really came and the parser sees no padding zeros.
    head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    const std::optional<float> length = WavLengthSeconds(head, size);
    return length && std::isfinite(*length) ? *length : 0.0f;
}

std::string NameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.ends_with(".wav")) {
        name.remove_suffix(4);
    }
    return std::string(name);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, float length, bool found)
    : name_(std::move(name)), path_(std::move(path)), length_(length), found_(found) {}

AudioClipHandle AudioClip::Load(std::string_view path) {
    const Result<fs::path> file = LocateSound(path);
    const float length = file ? LengthOf(*file) : 0.0f;
    return std::make_shared<const AudioClip>(NameOf(path), std::string(path), length, file.ok());
}

AudioClipHandle AudioClip::Create(std::string name, float lengthSeconds) {
    // NaN, infinite and negative lengths become 0, so a bad value gives a silent clip.
    const float length = std::isfinite(lengthSeconds) ? std::max(lengthSeconds, 0.0f) : 0.0f;
    return std::make_shared<const AudioClip>(std::move(name), std::string(), length, true);
}

}  // namespace engine
