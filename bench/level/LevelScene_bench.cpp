// The whole level scene headless: its board, its controller, both layouts' widgets, the
// tokens, sparks and captions in flight, as the game builds it for level 1.
//
//   - BM_BonusPhaseFrame: one frame of the bonus phase after a win with all twenty moves left
//     (the level-complete caption, waves of sparks turning moves into specials, the board
//     firing them). When a phase has written its result the level is started and won again
//     outside the timing, so every timed frame is a bonus-phase frame. Target: under 40 µs on
//     average. Besides the mean, the counters give the median, the 99th percentile and the
//     worst frame in microseconds, and the objects alive on the average frame.
//   - BM_LevelOneAutoplayed: level 1 played by the controller's own autoplay (its hint swap
//     on every settled frame) from its start to its result, bonus phase included; the time of
//     one whole level, and its frames as a counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/check/CheckBonusPhase.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"
#include "level/LevelManager.h"

namespace {

constexpr uint32_t kSeed = 7;
// Far more than a level's start, or a whole level, takes.
constexpr uint64_t kStartFrames = 600;
constexpr uint64_t kLevelFrames = 20000;

// The level scene of level 1 in a fresh engine, its curtain opened and its level started.
struct LevelOneScene {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{kSeed}};
    GameController* game = nullptr;
    std::optional<LevelDefinition> level;

    LevelOneScene() {
        // A player who has not passed level 1 yet, in every run, but has been through its
        // tips: they would hold the autoplay's moves and the board under their overlay.
        ProfileManager::instance().ClearProfile();
        ProfileManager::instance().profile.lockTutorialForLevels = {GameScenes::kFirstLevel};
        engine::Engine& engine = runner.engine();
        GameScenes::Register(engine);
        engine.scenes().LoadScene(GameScenes::kCoreGame);
        runner.Step();
        game = GameController::instance();
        level = LevelManager::LoadLevel("level" + std::to_string(GameScenes::kFirstLevel));
    }
    bool ok() const { return game != nullptr && level.has_value(); }
    bool Started() {
        return runner.RunUntil([&] { return game->IsLevelStarted(); }, kStartFrames);
    }
    // Won with every move left: the next frame is the bonus phase's first.
    bool Won() {
        return runner.RunUntil(
            [&] {
                CheckBonusPhase::WinAtOnce(*game);
                return game->IsLevelFinished();
            },
            kStartFrames);
    }
};

double Percentile(const std::vector<double>& sorted, double share) {
    return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
}

void BM_BonusPhaseFrame(benchmark::State& state) {
    LevelOneScene scene;
    if (!scene.ok() || !scene.Won()) {
        state.SkipWithError("level 1 cannot be played and won");
        return;
    }
    engine::Engine& engine = scene.runner.engine();
    std::vector<double> micros;
    double objects = 0.0;
    int phases = 1;
    for (auto _ : state) {
        if (scene.game->finishLevelStep >= 5) {
            CheckBonusPhase::PlayAgain(engine, *scene.game, *scene.level);
            if (!scene.Won()) {
                state.SkipWithError("level 1 was not won again");
                return;
            }
            ++phases;
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        objects += static_cast<double>(engine.objectCount());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["worst_us"] = micros.back();
    state.counters["objects"] = objects / static_cast<double>(micros.size());
    state.counters["phases"] = phases;
}
BENCHMARK(BM_BonusPhaseFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LevelOneAutoplayed(benchmark::State& state) {
    uint64_t frames = 0;
    int points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LevelOneScene> scene;
        scene.emplace();
        if (!scene->ok() || !scene->Started()) {
            state.SkipWithError("level 1 cannot be played");
            return;
        }
        GameController& game = *scene->game;
        game.AutoplayClicked();
        frames = 0;
        state.ResumeTiming();
        const bool ended = scene->runner.RunUntil(
            [&] {
                ++frames;
                return game.finishLevelStep >= 5 || game.lockUpdate;
            },
            kLevelFrames);
        state.PauseTiming();
        if (!ended) {
            state.SkipWithError("level 1 did not come to its result");
            return;
        }
        points = game.points;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["points"] = points;
}
BENCHMARK(BM_LevelOneAutoplayed)->Unit(benchmark::kMillisecond);

}  // namespace
