#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/Music.h"
#include "app/MusicChannel.h"
#include "app/SoundChannel.h"
#include "app/SoundSwitches.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Plays the game's sound effects and music. One lives for the whole run, made by the first
// scene; later copies remove themselves.
//
// Effects go to 24 normal channels, first idle one first; when all are busy a priority sound
// takes the channel of the oldest non-priority one and any other sound is dropped. Four
// reserved channels are addressed by number. A clip locked for the frame plays no more until
// the manager's next update, so a burst of equal events sounds once. Music plays on two
// channels that cross-fade.
//
//     if (SoundManager* sound = SoundManager::instance()) {
//         sound->PlaySound(sound->ice, false);
//         sound->LockSoundForThisFrame(sound->ice);
//     }
class SoundManager : public engine::Behaviour {
public:
    static constexpr int kNormalChannels = 24;
    static constexpr int kReservedChannels = 4;
    static constexpr int kMusicChannels = 2;

    // The one sound manager, or null when none has been made (or it is gone).
    static SoundManager* instance();

    // A scene object "SoundManager" with its clips loaded from the packaged sounds.
    static engine::GameObject* CreateObject(engine::Engine& engine);
    // Fills every clip slot and music record from "Sounds/...": a slot's file is named after
    // the slot ("Sounds/match"), the captions "Sounds/caption1" to 3, the music
    // "Sounds/Music/map" and "Sounds/Music/level1" to 3. Missing files give clips that play
    // nothing.
    void LoadPackagedClips();
    // Has the sound device read every effect and caption ahead of its first play: the
    // manager does it when it starts, so that a liner or a bomb going off for the first time
    // in a level does not read its sound in the middle of that frame. The music is read as
    // its scene starts it (a piece of music holds as much as all the effects together).
    void PreloadClips() const;

    // Plays an effect on a normal channel. Nothing while sound is switched off, for a missing
    // clip, or for a clip locked this frame.
    void PlaySound(const engine::AudioClipHandle& clip, bool priority);
    // Plays on reserved channel 0..3: 0 is for `match`, 1 for `chipDrop`. A playing channel is
    // cut off only when `breakChannel` is set. Frame locks do not apply.
    void PlaySoundOnReservedChannel(const engine::AudioClipHandle& clip, int reservedChannel,
                                    bool breakChannel);
    // The clip plays no more until the manager's next per-frame update.
    void LockSoundForThisFrame(const engine::AudioClipHandle& clip);

    // Fades the music that plays out and this one in on the other channel; the music that
    // already plays starts again. Nothing for a missing clip.
    void PlayMusic(const Music& music);
    void StopMusic();
    // Silences the music that plays at once and fades it back in after `seconds`.
    void MuteActMusicForSeconds(double seconds);

    // --- Clip slots, set on the scene object ---------------------------------------------
    engine::AudioClipHandle uiButton;     // every button
    engine::AudioClipHandle windowApear;  // every window as it opens
    engine::AudioClipHandle liveApear;
    engine::AudioClipHandle chipDrop;  // reserved channel 1
    engine::AudioClipHandle match;     // reserved channel 0
    std::vector<engine::AudioClipHandle> matchAnimals;
    engine::AudioClipHandle badMove;
    engine::AudioClipHandle objectiveCharger;  // locked per frame
    engine::AudioClipHandle liner;
    engine::AudioClipHandle bomb;
    engine::AudioClipHandle rainbow;  // locked per frame
    engine::AudioClipHandle selectPowerup;
    engine::AudioClipHandle pwpHammer;    // priority
    engine::AudioClipHandle pwpShuffler;  // priority
    engine::AudioClipHandle pwpClonner;
    engine::AudioClipHandle starApear;       // priority
    engine::AudioClipHandle ice;             // locked per frame
    engine::AudioClipHandle cage;            // locked per frame
    engine::AudioClipHandle goldTile;        // locked per frame
    engine::AudioClipHandle levelCompleted;  // priority
    engine::AudioClipHandle levelSummaryWindow;
    engine::AudioClipHandle levelSummaryStar1;  // priority
    engine::AudioClipHandle levelSummaryStar2;  // priority
    engine::AudioClipHandle levelSummaryStar3;  // priority
    engine::AudioClipHandle outOfMoves;         // priority
    engine::AudioClipHandle finisherCharger;
    std::array<engine::AudioClipHandle, 3> caption;  // praise captions, one at random; priority
    engine::AudioClipHandle mapStarFly;
    engine::AudioClipHandle mapStarFinish;
    engine::AudioClipHandle takePhoto;
    engine::AudioClipHandle photoSelect;
    engine::AudioClipHandle claimReward;  // priority
    engine::AudioClipHandle powerupCharged;
    engine::AudioClipHandle monsterDeath;  // priority
    engine::AudioClipHandle ivyGrowth;
    engine::AudioClipHandle reward;   // priority
    engine::AudioClipHandle tornado;  // priority

    // --- Music ---------------------------------------------------------------------------
    Music map;  // title screen and map
    Music level1;
    Music level2;
    Music level3;

    // --- Channels and state --------------------------------------------------------------
    std::vector<SoundChannel> normalChannels;
    std::vector<SoundChannel> reservedChannels;
    std::vector<MusicChannel> musicChannels;
    std::vector<engine::AudioClipHandle> lockedClips;
    float globalMusicVolume = 1.0f;
    int32_t actMusicChannel = 0;

    // Where the player's switches are read: the profile, unless a test sets its own.
    SoundSwitches switches = SoundSwitches::FromProfile();

protected:
    void Created() override;
    void Start() override;
    void Update() override;

private:
    bool IsLocked(const engine::AudioClipHandle& clip) const;
    static void HookInterfaceSounds();
};
