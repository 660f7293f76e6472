#pragma once

#include <filesystem>

namespace soundgen {

class Sound;

// Writes the sound as a 16-bit mono PCM RIFF/WAVE file. False when the file cannot be
// written.
bool WriteWav(const Sound& sound, const std::filesystem::path& file);

}  // namespace soundgen
