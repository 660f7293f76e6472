#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/sdl/PointerScript.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowRunOptions {
    int width = 540;  // the window's first size; the player may resize it
    int height = 960;
    double seconds = 0.0;  // real seconds to run; 0 runs until the window is closed
    uint64_t frames = 0;   // stop after this many frames; 0: no limit
    // Written once the last frame is drawn (needs `frames`).
    std::filesystem::path screenshot;
    std::optional<PointerScript> pointer;
    // Above 0: measure this many frames drawn as fast as they go instead of playing.
    int benchFrames = 0;
    const std::atomic<bool>* stop = nullptr;
    std::function<void(uint64_t)> afterFrame;
};

enum class WindowRunEnd {
    Done,      // closed, timed out, stopped or through its frames
    NoWindow,  // no display or no renderer: nothing ran
    Failed,    // ran, but the screenshot could not be written
};

// Plays the engine's current scene in a window: fixed 1/60 s steps as real time asks for
// (FrameLoop), one draw after them, the mouse, touch and keys fed into the engine's input,
// and the audio sources heard through the sound device (silent, with a log line, where there
// is none). Everything made with SDL is gone when it returns.
WindowRunEnd RunWindow(Engine& engine, WindowRunOptions options);

}  // namespace engine::sdl
