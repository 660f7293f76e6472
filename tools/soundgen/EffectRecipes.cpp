// The game's sound effects, each a few tones and noise bursts with envelopes. The names are
// the sound manager's clip slots.
#include <cmath>

#include "tools/soundgen/Recipes.h"

namespace soundgen {

namespace {

// Each envelope gives attack, decay and release in seconds, with the sustain level as the third
// value. kPluck peaks after 2 ms, falls to 0.2 by 82 ms and fades out over the note's last 80 ms.
constexpr Envelope kPluck{0.002, 0.08, 0.2, 0.08};
constexpr Envelope kBlip{0.002, 0.02, 0.7, 0.03};
constexpr Envelope kSwell{0.08, 0.1, 0.8, 0.15};
constexpr Envelope kHit{0.001, 0.05, 0.3, 0.15};

Sound Arpeggio(const std::vector<int>& notes, double gap, double length, Wave wave, double volume) {
    Sound s(gap * static_cast<double>(notes.size()) + length);
    for (size_t i = 0; i < notes.size(); ++i) {
        const double hz = NoteHz(notes[i]);
        s.Tone(gap * static_cast<double>(i), length, hz, hz, wave, volume, kPluck);
        // A quieter sine an octave up that stops at 60% of the note brightens its beginning.
        s.Tone(gap * static_cast<double>(i), length * 0.6, hz * 2, hz * 2, Wave::Sine, volume * 0.3,
               kPluck);
    }
    return s;
}

// Timed like Arpeggio but struck with Bell. A single note with a gap of 0 gives a buffer exactly
// as long as the ring.
Sound Chime(const std::vector<int>& notes, double gap, double ring) {
    Sound s(gap * static_cast<double>(notes.size()) + ring);
    for (size_t i = 0; i < notes.size(); ++i) {
        s.Bell(gap * static_cast<double>(i), ring, NoteHz(notes[i]), 0.5);
    }
    return s;
}

Sound Whoosh(double seconds, double from, double to) {
    Sound s(seconds);
    // The rise takes 40% of the time and the fade the last 50%, so the shape scales with seconds:
    // over 0.5 s the envelope peaks at 0.2 s, settles to 0.8 by 0.25 s and fades from there.
    s.Noise(0, seconds, from, to, 0.9, {seconds * 0.4, 0.05, 0.8, seconds * 0.5});
    return s;
}

// Scales an effect to an average level of 0.16, or less if its peak would pass 0.85. Volumes
// inside a recipe therefore set only the balance between its layers. Silence left in the buffer
// counts towards the average and so raises the gain.
Sound Done(Sound s) {
    s.MatchLoudness(0.16, 0.85);
    return s;
}

}  // namespace

std::vector<Recipe> EffectRecipes() {
    // Nothing is synthesised while the table is built; each lambda makes a new Sound when its
    // recipe's make is called.
    std::vector<Recipe> recipes = {
        {"Sounds/uiButton",
         [] {
             Sound s(0.08);
             s.Tone(0, 0.06, 1400, 900, Wave::Triangle, 0.7, kBlip);
             s.Noise(0, 0.015, 6000, 3000, 0.3, kHit);
             return s;
         }},
        {"Sounds/windowApear",
         [] {
             Sound s(0.35);
             s.Tone(0, 0.3, 380, 900, Wave::Sine, 0.6, kSwell);
             s.Noise(0, 0.3, 800, 4000, 0.25, kSwell);
             return s;
         }},
        {"Sounds/liveApear",
         [] {
             return Chime({76, 83, 88}, 0.09, 0.5);
         }},
        {"Sounds/chipDrop",
         [] {
             Sound s(0.14);
             s.Tone(0, 0.12, 220, 90, Wave::Sine, 0.9, kHit);
             s.Noise(0, 0.04, 2000, 400, 0.4, kHit);
             return s;
         }},
        {"Sounds/match",
         [] {
             return Arpeggio({84, 88, 91}, 0.025, 0.22, Wave::Triangle, 0.5);
         }},
        {"Sounds/badMove",
         [] {
             Sound s(0.36);
             s.Tone(0, 0.15, 233, 220, Wave::Square, 0.4, kBlip);
             // Starts 0.02 s after the first buzz ends, so the two are heard apart.
             s.Tone(0.17, 0.18, 196, 185, Wave::Square, 0.4, kBlip);
             return s;
         }},
        {"Sounds/objectiveCharger",
         [] {
             Sound s = Whoosh(0.4, 500, 5000);
             // Whoosh has fixed the buffer at 0.4 s, so an added layer has to end by then; this
             // one ends at 0.35 s.
             s.Tone(0.05, 0.3, 500, 1500, Wave::Sine, 0.4, kSwell);
             return s;
         }},
        {"Sounds/liner",
         [] {
             Sound s(0.35);
             s.Tone(0, 0.32, 1800, 250, Wave::Saw, 0.5, kHit);
             s.Noise(0, 0.3, 8000, 1000, 0.3, kHit);
             return s;
         }},
        {"Sounds/bomb",
         [] {
             Sound s(0.9);
             s.Noise(0, 0.85, 3000, 150, 1.0, {0.002, 0.1, 0.5, 0.6});
             s.Tone(0, 0.6, 90, 40, Wave::Sine, 0.9, kHit);
             return s;
         }},
        {"Sounds/rainbow",
         [] {
             Sound s = Arpeggio({79, 83, 86, 91, 95, 98}, 0.05, 0.3, Wave::Sine, 0.45);
             // Six steps of 0.05 plus 0.3 make a 0.6 s buffer, which this noise fills exactly.
             s.Noise(0, 0.6, 6000, 9000, 0.15, kSwell);
             return s;
         }},
        {"Sounds/selectPowerup",
         [] {
             Sound s(0.12);
             s.Tone(0, 0.1, 600, 1300, Wave::Triangle, 0.6, kBlip);
             return s;
         }},
        {"Sounds/pwpHammer",
         [] {
             Sound s(0.5);
             s.Noise(0, 0.3, 4000, 300, 0.9, kHit);
             s.Tone(0, 0.35, 140, 60, Wave::Sine, 1.0, kHit);
             s.Bell(0.01, 0.4, 660, 0.2);
             return s;
         }},
        {"Sounds/pwpShuffler",
         [] {
             Sound s(0.6);
             const int notes[] = {72, 79, 76, 84, 74, 81, 77, 86};
             // The bound must match the length of notes. Steps of 0.065 s against tones of 0.06 s
             // leave a 5 ms break between them.
             for (int i = 0; i < 8; ++i) {
                 const double hz = NoteHz(notes[i]);
                 s.Tone(i * 0.065, 0.06, hz, hz, Wave::Square, 0.3, kBlip);
             }
             s.Noise(0, 0.55, 1500, 3000, 0.2, kSwell);
             return s;
         }},
        {"Sounds/pwpClonner",
         [] {
             Sound s(0.6);
             // Both tones climb an octave along the same curve, so they stay a fifth apart (660 /
             // 440 = 1.5) except for the vibrato, whose different rates of 9 and 7 Hz make them
             // waver against each other.
             s.Tone(0, 0.55, 440, 880, Wave::Sine, 0.6, kSwell, 9.0, 0.06);
             s.Tone(0, 0.55, 660, 1320, Wave::Triangle, 0.25, kSwell, 7.0, 0.05);
             return s;
         }},
        {"Sounds/starApear",
         [] {
             return Chime({91, 96}, 0.06, 0.6);
         }},
        {"Sounds/ice",
         [] {
             Sound s(0.35);
             s.Noise(0, 0.12, 9000, 5000, 0.7, kHit);
             s.Bell(0.0, 0.3, 2600, 0.3);
             s.Bell(0.04, 0.25, 3400, 0.2);
             return s;
         }},
        {"Sounds/cage",
         [] {
             Sound s(0.45);
             s.Bell(0, 0.4, 520, 0.5);
             s.Bell(0.03, 0.35, 710, 0.35);
             s.Noise(0, 0.05, 5000, 2000, 0.4, kHit);
             return s;
         }},
        {"Sounds/goldTile",
         [] {
             return Chime({88, 100}, 0.05, 0.5);
         }},
        {"Sounds/levelCompleted",
         [] {
             Sound s = Arpeggio({72, 76, 79, 84}, 0.12, 0.5, Wave::Square, 0.3);
             s.Bell(0.48, 0.9, NoteHz(84), 0.4);
             return s;
         }},
        {"Sounds/levelSummaryWindow",
         [] {
             Sound s = Whoosh(0.5, 600, 3000);
             s.Tone(0.1, 0.4, NoteHz(67), NoteHz(67), Wave::Triangle, 0.3, kSwell);
             s.Tone(0.1, 0.4, NoteHz(71), NoteHz(71), Wave::Triangle, 0.3, kSwell);
             return s;
         }},
        {"Sounds/levelSummaryStar1", [] { return Chime({84}, 0.0, 0.6); }},
        {"Sounds/levelSummaryStar2", [] { return Chime({88}, 0.0, 0.6); }},
        {"Sounds/levelSummaryStar3",
         [] {
             // The three stars climb one chord, 84, 88, then 91 and 96, so their notes need
             // changing together.
             return Chime({91, 96}, 0.08, 0.7);
         }},
        {"Sounds/outOfMoves",
         [] {
             // With 63 in the middle the falling notes form a minor triad; 64 would make it major.
             return Arpeggio({67, 63, 60}, 0.18, 0.35, Wave::Triangle, 0.5);
         }},
        {"Sounds/finisherCharger", [] { return Whoosh(0.35, 800, 7000); }},
        {"Sounds/caption1",
         [] {
             return Arpeggio({76, 79, 84}, 0.08, 0.3, Wave::Triangle, 0.5);
         }},
        {"Sounds/caption2",
         [] {
             return Arpeggio({74, 78, 81, 86}, 0.07, 0.3, Wave::Triangle, 0.5);
         }},
        {"Sounds/caption3",
         [] {
             return Arpeggio({72, 76, 79, 84, 88}, 0.06, 0.35, Wave::Triangle, 0.5);
         }},
        {"Sounds/mapStarFly", [] { return Whoosh(0.5, 1500, 6000); }},
        {"Sounds/mapStarFinish", [] { return Chime({93}, 0.0, 0.5); }},
        {"Sounds/takePhoto",
         [] {
             Sound s(0.2);
             s.Noise(0, 0.03, 7000, 3000, 0.8, kHit);
             s.Noise(0.08, 0.05, 5000, 2000, 0.6, kHit);
             return s;
         }},
        {"Sounds/photoSelect",
         [] {
             Sound s(0.1);
             s.Tone(0, 0.08, 900, 1200, Wave::Sine, 0.6, kBlip);
             return s;
         }},
        {"Sounds/claimReward",
         [] {
             Sound s = Chime({84, 88, 91, 96}, 0.07, 0.6);
             s.Noise(0, 0.5, 7000, 9000, 0.1, kSwell);
             return s;
         }},
        {"Sounds/powerupCharged",
         [] {
             Sound s(0.6);
             s.Tone(0, 0.35, 300, 1200, Wave::Saw, 0.25, kSwell);
             s.Bell(0.3, 0.3, NoteHz(91), 0.4);
             return s;
         }},
        {"Sounds/monsterDeath",
         [] {
             Sound s(1.0);
             // The last two values swing the pitch 8% either way, 11 times a second, while it
             // falls from 320 to 55 Hz.
             s.Tone(0, 0.9, 320, 55, Wave::Saw, 0.6, {0.01, 0.2, 0.7, 0.4}, 11.0, 0.08);
             s.Noise(0, 0.9, 2000, 200, 0.5, {0.01, 0.2, 0.5, 0.5});
             return s;
         }},
        {"Sounds/ivyGrowth",
         [] {
             Sound s(0.6);
             s.Noise(0, 0.55, 1200, 2600, 0.7, {0.2, 0.1, 0.6, 0.2});
             s.Noise(0.1, 0.3, 3000, 1800, 0.3, kSwell);
             return s;
         }},
        {"Sounds/reward",
         [] {
             return Chime({79, 84, 88}, 0.06, 0.7);
         }},
        {"Sounds/tornado",
         [] {
             Sound s(1.3);
             s.Noise(0, 1.25, 300, 2500, 0.9, {0.3, 0.2, 0.8, 0.5});
             // This layer darkens while the first brightens. The noise generator runs on between
             // calls, so the two are different noise and not copies of each other.
             s.Noise(0, 1.25, 2500, 400, 0.5, {0.3, 0.2, 0.8, 0.5});
             return s;
         }},
    };
    for (Recipe& recipe : recipes) {
        // The old function moves into the new closure before the assignment replaces recipe.make,
        // so the wrapper calls the recipe's own lambda and not itself. Wrapping here also levels a
        // recipe newly added to the table without a call to Done in it.
        recipe.make = [make = std::move(recipe.make)] { return Done(make()); };
    }
    return recipes;
}

}  // namespace soundgen
