// The music: short loops of chords, bass, an arpeggio and light drums, made to repeat
// without a seam (tails that run past the end wrap round to the start).
#include <array>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

struct Piece {
    double bpm;
    int root;                    // MIDI note of the key's tonic
    std::array<int, 4> chords;   // scale degrees 0..6 of the four chords, one per bar
    std::array<int, 8> pattern;  // chord tones 0..3 of the arpeggio's eighth notes
    Wave lead;
    bool drums;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

int ScaleNote(int root, int degree) {
    const int octave = degree / 7;
    return root + kMajor[static_cast<size_t>(degree % 7)] + 12 * octave;
}

// The chord on a degree: triad plus the octave.
std::array<int, 4> Chord(int root, int degree) {
    return {ScaleNote(root, degree), ScaleNote(root, degree + 2), ScaleNote(root, degree + 4),
            ScaleNote(root, degree) + 12};
}

Sound Make(const Piece& piece) {
    constexpr int kBars = 8;
    const double beat = 60.0 / piece.bpm;
    const double bar = 4.0 * beat;
    Sound s(bar * kBars);
    s.SetLooping(true);
    const Envelope pad{0.3, 0.4, 0.7, 0.5};
    const Envelope pluck{0.004, 0.12, 0.25, 0.1};
    const Envelope bass{0.01, 0.1, 0.6, 0.1};
    for (int b = 0; b < kBars; ++b) {
        const double t0 = b * bar;
        const std::array<int, 4> chord =
            Chord(piece.root, piece.chords[static_cast<size_t>(b % 4)]);
        for (int i = 0; i < 3; ++i) {
            const double hz = NoteHz(chord[static_cast<size_t>(i)]);
            s.Tone(t0, bar + 0.3, hz, hz, Wave::Sine, 0.12, pad, 5.0, 0.004);
        }
        const double root = NoteHz(chord[0] - 24);
        s.Tone(t0, beat * 1.8, root, root, Wave::Triangle, 0.45, bass);
        s.Tone(t0 + 2 * beat, beat * 1.8, root, root, Wave::Triangle, 0.4, bass);
        for (int e = 0; e < 8; ++e) {
            const int note = chord[static_cast<size_t>(piece.pattern[static_cast<size_t>(e)])] + 12;
            const double hz = NoteHz(note);
            s.Tone(t0 + e * beat / 2, beat * 0.45, hz, hz, piece.lead, 0.14, pluck);
        }
        if (piece.drums) {
            for (int q = 0; q < 4; ++q) {
                const double t = t0 + q * beat;
                if (q % 2 == 0) {
                    s.Tone(t, 0.15, 130, 45, Wave::Sine, 0.6, {0.001, 0.05, 0.3, 0.08});
                } else {
                    s.Noise(t, 0.12, 3000, 1200, 0.35, {0.001, 0.04, 0.3, 0.06});
                }
                s.Noise(t + beat / 2, 0.04, 9000, 7000, 0.12, {0.001, 0.01, 0.3, 0.02});
            }
        }
    }
    s.Normalise(0.7);
    return s;
}

}  // namespace

std::vector<Recipe> MusicRecipes() {
    return {
        {"Sounds/Music/map",
         [] {
             return Make({96, 60, {0, 5, 3, 4}, {0, 1, 2, 3, 2, 1, 0, 1}, Wave::Triangle, false});
         }},
        {"Sounds/Music/level1",
         [] {
             return Make({112, 62, {0, 3, 4, 0}, {0, 2, 1, 2, 3, 2, 1, 2}, Wave::Triangle, true});
         }},
        {"Sounds/Music/level2",
         [] {
             return Make({120, 57, {0, 5, 1, 4}, {0, 1, 2, 1, 3, 1, 2, 1}, Wave::Square, true});
         }},
        {"Sounds/Music/level3",
         [] {
             return Make({104, 65, {5, 3, 0, 4}, {2, 1, 0, 1, 2, 3, 2, 1}, Wave::Sine, true});
         }},
    };
}

}  // namespace soundgen
