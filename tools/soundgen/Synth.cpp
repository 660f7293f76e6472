/*
 * Builds a sound by adding layers into one buffer of samples whose length is fixed at
 * construction. Tone and Noise turn seconds into sample positions, shape each value with Level and
 * pass it to Add, which wraps or drops what falls outside; Bell is three Tones. Layers are summed
 * without limiting, so Normalise or MatchLoudness belongs last: anything added later keeps its raw
 * volume.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Level(const Envelope& e, double t, double length) {
    const double releaseStart = std::max(0.0, length - e.release);
    double level = 0.0;
    if (t < e.attack) {
        level = t / std::max(e.attack, 1e-6);
    } else if (t < e.attack + e.decay) {
        level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / std::max(e.decay, 1e-6);
    } else {
        level = e.sustain;
    }
    // The release multiplies whichever stage is running, so a 0.22 s note with a 0.08 s release
    // fades from 0.14 s even if it is still decaying.
    if (t >= releaseStart) {
        level *= std::max(0.0, 1.0 - (t - releaseStart) / std::max(e.release, 1e-6));
    }
    return level;
}

double Oscillate(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * cycle);
        case Wave::Triangle:
            return 4.0 * std::abs(cycle - 0.5) - 1.0;
        case Wave::Square:
            // At 0.7 a square wave is about as strong on average as a full sine (0.707 RMS).
            return cycle < 0.5 ? 0.7 : -0.7;
        case Wave::Saw:
            return 2.0 * cycle - 1.0;
    }
    return 0.0;
}

}  // namespace

double NoteHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Holds at least one sample, so Add can take a remainder by the size.
Sound::Sound(double seconds)
    : samples_(static_cast<size_t>(std::max(1.0, std::round(seconds * kSampleRate))), 0.0f) {}

void Sound::Add(int64_t index, double value) {
    const auto size = static_cast<int64_t>(samples_.size());
    if (looping_) {
        // A negative index leaves a negative remainder in C++, hence the added size: with 100
        // samples, -3 becomes 97.
        index = ((index % size) + size) % size;
    } else if (index < 0 || index >= size) {
        return;
    }
    samples_[static_cast<size_t>(index)] += static_cast<float>(value);
}

void Sound::Tone(double start, double seconds, double from, double to, Wave wave, double volume,
                 Envelope envelope, double vibratoHz, double vibratoDepth) {
    const auto first = static_cast<int64_t>(std::round(start * kSampleRate));
    const auto count = static_cast<int64_t>(std::round(seconds * kSampleRate));
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times cover equal musical intervals: 440 to 880 passes 622 halfway. Both pitches
        // must be above zero.
        const double glide = from * std::pow(to / from, t / std::max(seconds, 1e-6));
        const double vibrato = 1.0 + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
        // Phase is summed sample by sample, so a changing pitch bends the wave without jumps.
        phase += glide * vibrato / kSampleRate;
        Add(first + i, volume * Level(envelope, t, seconds) * Oscillate(wave, phase));
    }
}

void Sound::Noise(double start, double seconds, double from, double to, double volume,
                  Envelope envelope) {
    const auto first = static_cast<int64_t>(std::round(start * kSampleRate));
    const auto count = static_cast<int64_t>(std::round(seconds * kSampleRate));
    double filtered = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // This xorshift must start from a non-zero state, since zero would stay zero.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const double white = static_cast<double>(noiseState_) / 2147483648.0 - 1.0;
        const double cutoff = from * std::pow(to / from, t / std::max(seconds, 1e-6));
        // One-pole low-pass: a lower cutoff gives a smaller k, hence duller and quieter noise.
        const double k = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        filtered += k * (white - filtered);
        Add(first + i, volume * Level(envelope, t, seconds) * filtered);
    }
}

// Partials at 2.76 and 5.4 times the pitch are inharmonic, as in struck metal, and the higher ones
// stop sooner.
void Sound::Bell(double start, double seconds, double pitch, double volume) {
    const Envelope ring{0.002, seconds * 0.5, 0.25, seconds * 0.5};
    Tone(start, seconds, pitch, pitch, Wave::Sine, volume, ring);
    Tone(start, seconds * 0.7, pitch * 2.76, pitch * 2.76, Wave::Sine, volume * 0.4, ring);
    Tone(start, seconds * 0.4, pitch * 5.4, pitch * 5.4, Wave::Sine, volume * 0.2, ring);
}

void Sound::Normalise(double peak) {
    float loudest = 0.0f;
    for (const float s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest <= 0.0f) {
        return;
    }
    const auto k = static_cast<float>(peak / loudest);
    for (float& s : samples_) {
        s *= k;
    }
}

void Sound::MatchLoudness(double rms, double peak) {
    double sum = 0.0;
    float loudest = 0.0f;
    for (const float s : samples_) {
        sum += static_cast<double>(s) * s;
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest <= 0.0f) {
        return;
    }
    const double current = std::sqrt(sum / static_cast<double>(samples_.size()));
    // The smaller gain wins: at an RMS of 0.08 and a peak of 0.5, targets of 0.16 and 0.85 allow 2
    // and 1.7, so 1.7 is used.
    const double k = std::min(rms / current, peak / loudest);
    for (float& s : samples_) {
        s = static_cast<float>(s * k);
    }
}

}  // namespace soundgen
