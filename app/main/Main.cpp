// The game's entry point. Until the window exists the game runs headless: it loads the
// first scene, runs frames at the pace of real time and says what it does.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/headless/PacedLoop.h"

namespace {

std::atomic<bool> stopRequested{false};

void OnSignal(int) { stopRequested = true; }

void PrintUsage() {
    std::cout << "usage: quillmere [--seconds N]\n"
                 "  --seconds N   run for N seconds (default 3, 0 runs until Ctrl-C)\n";
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || seconds < 0.0) {
                std::cerr << "quillmere: --seconds wants a number of seconds, not '" << argv[i]
                          << "'\n";
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::cerr << "quillmere: unknown argument '" << arg << "'\n";
            PrintUsage();
            return 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::Engine engine;
    GameScenes::Register(engine);
    engine.scenes().LoadScene(GameScenes::FirstScene());
    std::cout << "Quillmere " << QUILLMERE_VERSION << " running headless (no window yet)\n";

    engine::PacedLoop::Options options;
    options.seconds = seconds;
    options.stop = &stopRequested;
    options.afterFrame = [&engine](uint64_t frame) {
        if (frame == 1) {
            std::cout << "scene \"" << engine.scenes().activeScene() << "\" created with "
                      << engine.objectCount() << " object(s), target "
                      << engine.time().targetFrameRate() << " fps\n";
        } else if (frame % 60 == 0) {
            std::cout << "frames run: " << frame << " (game clock " << engine.time().time()
                      << " s)\n";
        }
    };
    const uint64_t frames = engine::PacedLoop::Run(engine, options);
    std::cout << (stopRequested ? "stopped" : "done") << " after " << frames << " frames\n";
    return 0;
}
