/*
 * Ties the sound manager's clip members to files under "Sounds/" through two tables of member
 * pointers. Loading walks both tables and the captions and overwrites the handles; preloading
 * walks the effect table, the captions and matchAnimals and hands the clips to the audio device,
 * so it has an effect only once the handles are set. A new single-clip slot needs a row in kSlots
 * to take part in both.
 */
#include <string>
#include <utility>

#include "app/SoundManager.h"
#include "engine/audio/AudioOutput.h"

namespace {

using Slot = engine::AudioClipHandle SoundManager::*;

// Each slot's sound file is named after the slot.
constexpr std::pair<Slot, const char*> kSlots[] = {
    {&SoundManager::uiButton, "uiButton"},
    {&SoundManager::windowApear, "windowApear"},
    {&SoundManager::liveApear, "liveApear"},
    {&SoundManager::chipDrop, "chipDrop"},
    {&SoundManager::match, "match"},
    {&SoundManager::badMove, "badMove"},
    {&SoundManager::objectiveCharger, "objectiveCharger"},
    {&SoundManager::liner, "liner"},
    {&SoundManager::bomb, "bomb"},
    {&SoundManager::rainbow, "rainbow"},
    {&SoundManager::selectPowerup, "selectPowerup"},
    {&SoundManager::pwpHammer, "pwpHammer"},
    {&SoundManager::pwpShuffler, "pwpShuffler"},
    {&SoundManager::pwpClonner, "pwpClonner"},
    {&SoundManager::starApear, "starApear"},
    {&SoundManager::ice, "ice"},
    {&SoundManager::cage, "cage"},
    {&SoundManager::goldTile, "goldTile"},
    {&SoundManager::levelCompleted, "levelCompleted"},
    {&SoundManager::levelSummaryWindow, "levelSummaryWindow"},
    {&SoundManager::levelSummaryStar1, "levelSummaryStar1"},
    {&SoundManager::levelSummaryStar2, "levelSummaryStar2"},
    {&SoundManager::levelSummaryStar3, "levelSummaryStar3"},
    {&SoundManager::outOfMoves, "outOfMoves"},
    {&SoundManager::finisherCharger, "finisherCharger"},
    {&SoundManager::mapStarFly, "mapStarFly"},
    {&SoundManager::mapStarFinish, "mapStarFinish"},
    {&SoundManager::takePhoto, "takePhoto"},
    {&SoundManager::photoSelect, "photoSelect"},
    {&SoundManager::claimReward, "claimReward"},
    {&SoundManager::powerupCharged, "powerupCharged"},
    {&SoundManager::monsterDeath, "monsterDeath"},
    {&SoundManager::ivyGrowth, "ivyGrowth"},
    {&SoundManager::reward, "reward"},
    {&SoundManager::tornado, "tornado"},
};

// Points at whole Music records rather than handles: loading replaces just the clip inside, so the
// record's other settings survive it.
constexpr std::pair<Music SoundManager::*, const char*> kMusic[] = {
    {&SoundManager::map, "map"},
    {&SoundManager::level1, "level1"},
    {&SoundManager::level2, "level2"},
    {&SoundManager::level3, "level3"},
};

}  // namespace

void SoundManager::LoadPackagedClips() {
    for (const auto& [slot, name] : kSlots) {
        this->*slot = engine::AudioClip::Load(std::string("Sounds/") + name);
    }
    // Files count from 1 and the array from 0: caption[0] comes from "Sounds/caption1", caption[2]
    // from "Sounds/caption3".
    for (size_t i = 0; i < caption.size(); ++i) {
        caption[i] = engine::AudioClip::Load("Sounds/caption" + std::to_string(i + 1));
    }
    for (const auto& [record, name] : kMusic) {
        (this->*record).clip = engine::AudioClip::Load(std::string("Sounds/Music/") + name);
    }
}

void SoundManager::PreloadClips() const {
    engine::AudioBackend& device = engine::AudioOutput::backend();
    auto preload = [&device](const engine::AudioClipHandle& clip) {
        // The handle is tested before found() is called through it, so an unset slot is passed
        // over like a clip that was not found.
        if (clip && clip->found()) {
            device.Preload(*clip);
        }
    };
    for (const auto& [slot, name] : kSlots) {
        preload(this->*slot);
    }
    for (const engine::AudioClipHandle& clip : caption) {
        preload(clip);
    }
    // A list of any length cannot have a row in kSlots, so it is walked by itself; an empty one
    // adds nothing.
    for (const engine::AudioClipHandle& clip : matchAnimals) {
        preload(clip);
    }
}
