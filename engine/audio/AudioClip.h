#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
// Clips are shared and never change once loaded; game code keeps them in fields like this.
using AudioClipHandle = std::shared_ptr<const AudioClip>;

// A packaged sound. Headless the engine needs only what the clip is called and how long it
// runs; the window backend reads the samples from `path`.
class AudioClip {
public:
    AudioClip(std::string name, std::string path, float length, bool found);

    // The sound at a packaged path without extension: "Sounds/match" is Sounds/match.wav in
    // the data folder (a path with its extension is taken as it is). A missing or unreadable
    // file gives a clip that was not found, of length 0, which plays nothing. Lengths are read
    // from WAV headers only; any other kind of file counts 0.
    static AudioClipHandle Load(std::string_view path);
    // A clip made in code, of the given length (tests, sounds made by the game itself).
    static AudioClipHandle Create(std::string name, float lengthSeconds);

    // The file name without folders and extension, or the name it was made with.
    const std::string& name() const { return name_; }
    // The packaged path it was loaded from; empty for a clip made in code.
    const std::string& path() const { return path_; }
    // Playing time at normal pitch, in seconds.
    float length() const { return length_; }
    // Its file was there (always true for a clip made in code).
    bool found() const { return found_; }

private:
    std::string name_;
    std::string path_;
    float length_ = 0.0f;
    bool found_ = false;
};

}  // namespace engine
