#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw };

// Attack, decay to the sustain level, hold, release; in seconds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.6;
    double release = 0.1;
};

// A mono sound being made, in samples from -1 to 1. Everything is added in, so layers mix.
class Sound {
public:
    explicit Sound(double seconds);

    // A tone gliding from `from` to `to` Hz (exponentially), `seconds` long from `start`,
    // release included. When the sound loops, what runs past its end wraps to its start.
    void Tone(double start, double seconds, double from, double to, Wave wave, double volume,
              Envelope envelope = {}, double vibratoHz = 0.0, double vibratoDepth = 0.0);
    // Noise through a low-pass filter whose cutoff glides from `from` to `to` Hz.
    void Noise(double start, double seconds, double from, double to, double volume,
               Envelope envelope = {});
    // A bell: a few inharmonic partials with a long decay.
    void Bell(double start, double seconds, double pitch, double volume);

    void SetLooping(bool looping) { looping_ = looping; }
    // Scales so the loudest sample peaks at `peak`.
    void Normalise(double peak);
    // Scales to the loudness `rms`, as far as the loudest sample stays within `peak`: a
    // buzzy square wave and a soft bell then sound about as loud.
    void MatchLoudness(double rms, double peak);
    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

private:
    void Add(int64_t index, double value);

    std::vector<float> samples_;
    bool looping_ = false;
    uint32_t noiseState_ = 0x9e3779b9u;
};

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
double NoteHz(int note);

}  // namespace soundgen
