#pragma once

#include <memory>
#include <string>

namespace engine::sdl {

// SDL with its image and font libraries, open for as long as this lives. One at a time;
// everything made with SDL (window, textures, fonts, sound) must be gone before it is.
class SdlLibraries {
public:
    // Null, with the reason in `error`, when there is no display to open a window on.
    static std::unique_ptr<SdlLibraries> Open(std::string* error);

    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    ~SdlLibraries();

    // The font library started; without it the window shows no text.
    bool fontsReady() const { return fontsReady_; }

private:
    SdlLibraries() = default;

    bool fontsReady_ = false;
};

}  // namespace engine::sdl
