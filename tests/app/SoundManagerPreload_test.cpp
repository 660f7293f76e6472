#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/app/TempResources.h"

namespace {

// A sound device that only notes which clips it was asked to read ahead.
class PreloadRecorder final : public engine::AudioBackend {
public:
    explicit PreloadRecorder(std::vector<std::string>& read) : read_(read) {}
    void Play(const engine::AudioSource&) override {}
    void Stop(const engine::AudioSource&) override {}
    void Refresh(const engine::AudioSource&) override {}
    void Preload(const engine::AudioClip& clip) override { read_.push_back(clip.path()); }

private:
    std::vector<std::string>& read_;
};

// The device reads the level's sounds when the sound manager starts, not in the frame where a
// liner first goes off: every effect and caption that has a file, once; the music waits for
// its scene.
TEST(SoundManagerPreloadTest, ClipsAreReadAheadWhenTheManagerStarts) {
    testing_support::TempResources resources;
    for (const char* file : {"Sounds/liner.wav", "Sounds/bomb.wav", "Sounds/caption2.wav",
                             "Sounds/Music/level1.wav"}) {
        resources.Write(file, "RIFF");
    }
    std::vector<std::string> read;
    std::unique_ptr<engine::AudioBackend> previous =
        engine::AudioOutput::SetBackend(std::make_unique<PreloadRecorder>(read));
    {
        engine::HeadlessRunner runner;
        SoundManager::CreateObject(runner.engine());
        EXPECT_TRUE(read.empty()) << "nothing is read before the manager's first frame";
        runner.Step();
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read,
                  (std::vector<std::string>{"Sounds/bomb", "Sounds/caption2", "Sounds/liner"}));
        // A second manager (a scene that makes its own) removes itself and reads nothing.
        SoundManager::CreateObject(runner.engine());
        runner.Step(2);
        EXPECT_EQ(read.size(), 3u);
    }
    engine::AudioOutput::SetBackend(std::move(previous));
}

}  // namespace
