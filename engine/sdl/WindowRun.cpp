#include "engine/sdl/WindowRun.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/sdl/DrawBench.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/FrameLoop.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SpriteTextures.h"
#include "engine/sdl/TextTextures.h"

namespace engine::sdl {

namespace {

// The loop's view of the window: SDL's clock and events, one draw per call.
class WindowHost final : public FrameLoop::Host {
public:
    WindowHost(Engine& engine, GameWindow& window, const std::filesystem::path& font,
               std::optional<PointerScript> pointer)
        : engine_(engine),
          window_(window),
          pump_(window, engine),
          sprites_(window.renderer()),
          texts_(window.renderer(), font, FontLocator::BoldBeside(font)),
          drawer_(window.renderer(), sprites_, texts_, window.keepsFrame()),
          pointer_(std::move(pointer)),
          frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
        if (!texts_.available()) {
            Log::Warning("window: no font found (install fonts-dejavu-core); texts are not shown");
        }
    }

    double Now() override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

    bool PumpEvents() override {
        if (pointer_) {
            PushPointerActions(pointer_->TakeDue(engine_.time().frameCount() + 1));
        }
        return pump_.Pump();
    }

    bool Paused() override { return pump_.away(); }

    // A frame that looks as the last one did is not drawn or shown again (an idle board
    // costs next to nothing), unless the window lost its picture.
    // The interface is laid out again first, so it shows what this frame's behaviours and
    // animations did to it.
    void Draw() override {
        engine_.ui().LayOutAll();
        list_.Collect(engine_, engine_.camera());
        if (drawer_.Draw(list_, engine_.camera(), !pump_.TakeExposed())) {
            window_.Present(drawer_.dirtyRects());
        }
    }

    void WaitUntil(double seconds) override {
        const double wait = seconds - Now();
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }

    // Draws into the back buffer without showing it.
    void Render() {
        engine_.ui().LayOutAll();
        list_.Collect(engine_, engine_.camera());
        drawer_.Draw(list_, engine_.camera());
    }

private:
    // A scripted action becomes the mouse events a player's hand would make.
    void PushPointerActions(const std::vector<PointerAction>& actions) {
        for (const PointerAction& action : actions) {
            const Vector2 at =
                window_.PixelsToWindow(PointerScript::MousePixel(engine_.camera(), action.world));
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.windowID = SDL_GetWindowID(window_.window());
            move.motion.x = static_cast<int>(at.x);
            move.motion.y = static_cast<int>(at.y);
            SDL_PushEvent(&move);
            if (action.kind == PointerAction::Kind::Move) {
                continue;
            }
            SDL_Event button{};
            button.type =
                action.kind == PointerAction::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            button.button.windowID = move.motion.windowID;
            button.button.button = SDL_BUTTON_LEFT;
            button.button.state =
                action.kind == PointerAction::Kind::Down ? SDL_PRESSED : SDL_RELEASED;
            button.button.clicks = 1;
            button.button.x = move.motion.x;
            button.button.y = move.motion.y;
            SDL_PushEvent(&button);
        }
    }

    Engine& engine_;
    GameWindow& window_;
    EventPump pump_;
    SpriteTextures sprites_;
    TextTextures texts_;
    SceneDrawer drawer_;
    DrawList list_;
    std::optional<PointerScript> pointer_;
    double frequency_;
};

void PrintBench(Engine& engine, const GameWindow& window, const FrameTimeSummary& summary) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "draw bench: scene %s at %dx%d (%s renderer): %d frames, median %.2f ms, "
                  "99th percentile %.2f ms, worst %.2f ms; peak memory %.1f MB",
                  engine.scenes().activeScene().c_str(), window.pixelWidth(), window.pixelHeight(),
                  window.rendererName().c_str(), summary.frames, summary.medianMs, summary.p99Ms,
                  summary.worstMs, PeakMemoryMegabytes());
    std::cout << line << std::endl;
}

// The sound device for as long as the window is open; silence where there is none.
class SoundDevice {
public:
    SoundDevice() {
        std::string error;
        if (auto backend = MixerAudioBackend::Open(&error)) {
            previous_ = AudioOutput::SetBackend(std::move(backend));
            installed_ = true;
        } else {
            Log::Warning("sound: no sound device (" + error + "); the game plays silent");
        }
    }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice() {
        if (installed_) {
            AudioOutput::SetBackend(std::move(previous_));
        }
    }

private:
    std::unique_ptr<AudioBackend> previous_;
    bool installed_ = false;
};

// Text the game copies (an invitation to share) goes to the desktop's clipboard while the
// window is open; the recording clipboard the engine had comes back afterwards.
class DesktopClipboard {
public:
    explicit DesktopClipboard(Engine& engine)
        : engine_(engine),
          previous_(engine.application().SetClipboard(std::make_unique<SdlClipboard>())) {}
    DesktopClipboard(const DesktopClipboard&) = delete;
    DesktopClipboard& operator=(const DesktopClipboard&) = delete;
    ~DesktopClipboard() { engine_.application().SetClipboard(std::move(previous_)); }

private:
    Engine& engine_;
    std::unique_ptr<Clipboard> previous_;
};

}  // namespace

WindowRunEnd RunWindow(Engine& engine, WindowRunOptions options) {
    std::string error;
    const std::unique_ptr<SdlLibraries> libraries = SdlLibraries::Open(&error);
    if (!libraries) {
        Log::Warning("window: cannot open a window: " + error);
        return WindowRunEnd::NoWindow;
    }
    const std::unique_ptr<GameWindow> window =
        GameWindow::Open({options.width, options.height, "Quillmere"}, &error);
    if (!window) {
        Log::Warning("window: cannot open a window: " + error);
        return WindowRunEnd::NoWindow;
    }
    Log::Info("window: " + std::to_string(window->pixelWidth()) + "x" +
              std::to_string(window->pixelHeight()) + " pixels, " + window->rendererName() +
              " renderer");
    SoundDevice sound;
    DesktopClipboard clipboard(engine);
    // Links the game opens (store page, terms, social page) go to the desktop's browser.
    engine.application().SetUrlOpener(std::make_unique<DesktopUrlOpener>());
    WindowHost host(engine, *window, FontLocator::Find(), std::move(options.pointer));

    if (options.benchFrames > 0) {
        constexpr int kWarmUpFrames = 60;
        PrintBench(engine, *window,
                   Summarise(MeasureFrames(engine, host, options.benchFrames, kWarmUpFrames)));
        engine.SetApplicationPaused(true);  // the end of a run, as FrameLoop ends one
        return WindowRunEnd::Done;
    }

    FrameLoop::Options loop;
    loop.seconds = options.seconds;
    loop.frames = options.frames;
    loop.stop = options.stop;
    loop.afterFrame = options.afterFrame;
    const FrameLoop::Result result = FrameLoop::Run(engine, host, loop);

    if (!options.screenshot.empty()) {
        if (result.end != FrameLoop::End::FramesDone) {
            Log::Error("window: closed before the screenshot's frame");
            return WindowRunEnd::Failed;
        }
        // A window that keeps its frame holds the last frame as it was put together from the
        // parts that changed, frame by frame: that is what is read back, as the player saw
        // it. Elsewhere the scene, which has not moved since its last draw, is drawn again
        // and read back before it is presented.
        if (!window->keepsFrame()) {
            host.Render();
        }
        if (!SaveScreenshot(window->renderer(), options.screenshot, &error)) {
            Log::Error("window: screenshot " + options.screenshot.string() +
                       " not written: " + error);
            return WindowRunEnd::Failed;
        }
        window->Present();
        Log::Info("window: screenshot of frame " + std::to_string(result.frames) + " written to " +
                  options.screenshot.string());
    }
    return WindowRunEnd::Done;
}

}  // namespace engine::sdl
