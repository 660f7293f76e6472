// The game's entry point. Where there is a display the game plays in a window; without one
// (or with --headless) it runs the same scenes headless at the pace of real time and says
// what it does.
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/AnalyticsProfileManager.h"
#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/ServiceTemplates.h"
#include "app/check/CheckBoardBlasts.h"
#include "app/check/CheckBonusPhase.h"
#include "app/check/CheckBoosters.h"
#include "app/check/CheckEndWindows.h"
#include "app/check/CheckLevelFailed.h"
#include "app/check/CheckLevelSettings.h"
#include "app/check/CheckLevelSummary.h"
#include "app/check/CheckLivesWindows.h"
#include "app/check/CheckLoginWindows.h"
#include "app/check/CheckMissions.h"
#include "app/check/CheckMonsterLevel.h"
#include "app/check/CheckPushedReward.h"
#include "app/check/CheckShop.h"
#include "app/check/CheckStartLevel.h"
#include "app/check/CheckTutorialTip.h"
#include "app/check/CheckWindows.h"
#include "app/main/LaunchOptions.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/HouseAdPanel.h"
#include "app/ui/SocialLoginPanel.h"
#include "app/ui/TestStorePanel.h"
#include "engine/core/Engine.h"
#include "engine/headless/PacedLoop.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "engine/sdl/CheckScenes.h"
#include "engine/sdl/WindowRun.h"
#include "services/ServiceHub.h"
#include "tools/ReplayCommand.h"

namespace {

// A scene started on its own (--scene) has no application object to read the player's files;
// they are read here, so that what the scene saves (a powerup used, a level won, lives bought)
// goes into them rather than over them.
void ReadPlayersFiles() {
    ProfileManager::instance().Load();
    DatabaseManager::instance().LoadTransactions();
    AnalyticsProfileManager::instance().Load();
}

std::atomic<bool> stopRequested{false};

struct StateFilesOnDiskAtExit {
    StateFilesOnDiskAtExit() = default;
    StateFilesOnDiskAtExit(const StateFilesOnDiskAtExit&) = delete;
    StateFilesOnDiskAtExit& operator=(const StateFilesOnDiskAtExit&) = delete;
    // A failure was logged as the write failed.
    ~StateFilesOnDiskAtExit() { static_cast<void>(engine::FileWorker::Default().WaitDurable()); }
};

// The clients of the game's server (backend, social network and the plain web requests) answer
// on the engine's main thread, and the push inbox's handlers hand their pushes to it: they end,
// with their worker threads, while the engine still runs. The desktop's notifications end with
// them, as nothing of the game shows once it has gone.
struct WorkerServicesEndBeforeTheEngine {
    WorkerServicesEndBeforeTheEngine() = default;
    WorkerServicesEndBeforeTheEngine(const WorkerServicesEndBeforeTheEngine&) = delete;
    WorkerServicesEndBeforeTheEngine& operator=(const WorkerServicesEndBeforeTheEngine&) = delete;
    ~WorkerServicesEndBeforeTheEngine() {
        services::ServiceHub::SetBackend(nullptr);
        services::ServiceHub::SetSocial(nullptr);
        services::ServiceHub::SetWeb(nullptr);
        services::ServiceHub::SetEventAnalytics(nullptr);
        services::ServiceHub::SetNotifications(nullptr);
    }
};

void OnSignal(int) {
    stopRequested = true;
}

// The art and sounds made at build time: $QUILLMERE_GENERATED_DATA_DIR, else the
// "data-generated" folder the build puts beside the executable.
std::filesystem::path GeneratedDataFolder() {
    if (const char* env = std::getenv("QUILLMERE_GENERATED_DATA_DIR"); env && *env != '\0') {
        return env;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path() / "data-generated";
}

// Plays the pointer script's actions due before `frame` into the input, as the window would.
void FeedPointer(engine::Engine& engine, std::optional<engine::sdl::PointerScript>& pointer,
                 uint64_t frame) {
    if (pointer) {
        for (const engine::sdl::PointerAction& action : pointer->TakeDue(frame)) {
            engine::sdl::PointerScript::Feed(engine.input(), engine.camera(), action);
        }
    }
}

int RunHeadless(engine::Engine& engine, const LaunchOptions& options,
                std::optional<engine::sdl::PointerScript> pointer) {
    std::cout << "Quillmere " << QUILLMERE_VERSION << " running headless\n";
    FeedPointer(engine, pointer, 1);
    engine::PacedLoop::Options loop;
    loop.seconds = options.seconds.value_or(3.0);
    loop.stop = &stopRequested;
    bool framesDone = false;
    loop.afterFrame = [&](uint64_t frame) {
        if (frame == 1) {
            std::cout << "scene \"" << engine.scenes().activeScene() << "\" created with "
                      << engine.objectCount() << " object(s), target "
                      << engine.time().targetFrameRate() << " fps\n";
        } else if (frame % 60 == 0) {
            std::cout << "frames run: " << frame << " (game clock " << engine.time().time()
                      << " s)\n";
        }
        if (options.frames > 0 && frame >= options.frames) {
            framesDone = true;
            stopRequested = true;
        }
        FeedPointer(engine, pointer, frame + 1);
    };
    const uint64_t frames = engine::PacedLoop::Run(engine, loop);
    std::cout << (stopRequested && !framesDone ? "stopped" : "done") << " after " << frames
              << " frames\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "replay") {
        return ReplayCommand::Main(argc, argv);
    }
    std::string error;
    const std::optional<LaunchOptions> options = LaunchOptions::Parse(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n" << LaunchOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    std::optional<engine::sdl::PointerScript> pointer;
    if (!options->pointer.empty()) {
        pointer = engine::sdl::PointerScript::Parse(options->pointer, &error);
        if (!pointer) {
            std::cerr << "quillmere: " << error << "\n";
            return 2;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::Resources::AddSearchRoot(GeneratedDataFolder());

    // A game played with the seed a run reports plays the same again with the same inputs.
    const uint32_t seed = options->seed.value_or(std::random_device{}());
    engine::Engine engine(engine::EngineConfig{seed});
    // However the run ends, the state files it handed to the file worker reach the disk before
    // the process goes (the application object's pause has waited for them already when it
    // runs; a check scene has none).
    const StateFilesOnDiskAtExit stateFiles;
    const WorkerServicesEndBeforeTheEngine workerServices;
    engine::Log::Info("random seed " + std::to_string(seed));
    GameScenes::Register(engine);
    ServiceTemplates::Register(engine);
    engine::sdl::CheckScenes::Register(engine);
    CheckWindows::Register(engine);
    CheckBoardBlasts::Register(engine);
    CheckBonusPhase::Register(engine);
    CheckMonsterLevel::Register(engine);
    CheckLivesWindows::Register(engine);
    CheckShop::Register(engine);
    CheckStartLevel::Register(engine);
    CheckBoosters::Register(engine);
    CheckMissions::Register(engine);
    CheckLevelSettings::Register(engine);
    CheckLevelFailed::Register(engine);
    CheckLevelSummary::Register(engine);
    CheckEndWindows::Register(engine);
    CheckTutorialTip::Register(engine);
    CheckLoginWindows::Register(engine);
    CheckPushedReward::Register(engine);
    const std::string scene = options->scene.empty() ? GameScenes::FirstScene() : options->scene;
    if (scene != GameScenes::FirstScene()) {
        ReadPlayersFiles();
    }
    if (!engine.scenes().LoadScene(scene)) {
        std::cerr << "quillmere: no scene called '" << scene << "'\n";
        return 2;
    }

    if (options->WantsWindow()) {
        engine::sdl::WindowRunOptions window;
        window.width = options->width;
        window.height = options->height;
        window.seconds = options->seconds.value_or(0.0);
        window.frames = options->frames;
        window.screenshot = options->screenshot;
        window.pointer = pointer;
        window.benchFrames = options->benchFrames;
        window.stop = &stopRequested;
        // In the window the player closes the house ad, answers the test store's dialog and
        // types their name into the social network's sign-in; headless the ad closes itself,
        // the test store confirms by itself and the sign-in answers with a name of its own.
        services::ServiceHub::SetAds(HouseAdPanel::MakeAdService());
        services::ServiceHub::SetStore(TestStorePanel::MakeStoreService());
        services::ServiceHub::SetSocial(SocialLoginPanel::MakeSocialNetwork());
        switch (engine::sdl::RunWindow(engine, window)) {
            case engine::sdl::WindowRunEnd::Done:
                return 0;
            case engine::sdl::WindowRunEnd::Failed:
                return 1;
            case engine::sdl::WindowRunEnd::NoWindow:
                services::ServiceHub::SetAds(nullptr);
                services::ServiceHub::SetStore(nullptr);
                services::ServiceHub::SetSocial(nullptr);
                if (options->mode == LaunchOptions::Mode::Window) {
                    std::cerr << "quillmere: no window could be opened\n";
                    return 1;
                }
                break;
        }
    }
    return RunHeadless(engine, *options, std::move(pointer));
}
