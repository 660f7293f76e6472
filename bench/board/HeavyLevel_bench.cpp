// A heavy 16 x 16 level played by its own autoplay: every obstacle kind in layers (gold, ice
// boxes, chains, stones, jelly blobs, ivy, green tiles), bushes, coins, fruits with their
// catchers, specials on the board and mushrooms from the creators. Nearly every move breaks
// layers, so debris is always in the air. What it measures is how much faster than the clock
// the level runs headless, which is what a designer's autoplay or replay of a level waits on:
// the simulated seconds (frames at the fixed 1/60 s step) per second of wall time
// (x_realtime), and per second of the processor time it took (x_realtime_cpu, steadier on a
// busy machine).
//
// Each iteration plays the level from the same seed on a new engine (set up untimed) to its
// result or to the frame limit, so every iteration does the same work.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileWorker.h"
#include "level/GameController.h"

namespace {

// Seconds of processor time this thread has used: on a busy machine the wall clock also
// counts the time others had the processor.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kDim = 16;
// Over five minutes of play: the level's 60 moves run out well before.
constexpr int kFrameLimit = 20000;
// The autoplay waits for ever on a board whose only moves are swaps of two specials.
constexpr int kFramesWithoutASwap = 60;

// One cell of the heavy board. Creators along the top; the rest cycles through the layers and
// chips by a pattern that spreads each kind over the whole board.
std::string HeavyCell(int r, int c) {
    if (r == 0) {
        return "?/k";
    }
    if ((r == 7 || r == 8) && (c == 0 || c == kDim - 1)) {
        return ".";
    }
    if (r == kDim - 1 && c % 5 == 2) {
        return "?/f";
    }
    const std::string level = std::to_string(1 + (r + c) % 3);
    const std::string colour = std::to_string(1 + (r * 3 + c) % 5);
    switch ((r * 7 + c * 3) % 19) {
        case 1:
            return "?/g3i" + level;
        case 2:
            return "?/g3c" + level;
        case 3:
            return "?/g3s" + level;
        case 4:
            return "?/j" + colour + level;
        case 5:
            return "?/g3v";
        case 6:
            return "?/e";
        case 8:
            return r < 10 ? "C" : "?/g3c1";
        case 9:
            return "b" + level;
        case 10:
        case 13:
        case 16:
            return r % 4 == 1
                       ? "R"
                       : std::string(c % 2 == 0 ? "H" : (r % 2 == 0 ? "V" : "B")) + colour + "/g3";
        default:
            return "?/g3";
    }
}

std::string HeavyBoard() {
    std::string text = "moves: 60\nchips: 1 2 3 4 5\nfruits: yes\nmushrooms: 0.05\nbush: 0.05\n";
    for (int r = 0; r < kDim; ++r) {
        for (int c = 0; c < kDim; ++c) {
            text += (c > 0 ? " " : "") + HeavyCell(r, c);
        }
        text += "\n";
    }
    return text;
}

struct HeavyLevel {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    GameController* game = nullptr;
    BoardController* board = nullptr;

    explicit HeavyLevel(const std::string& text) {
        game = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        board = BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
        game->StartLevel(BoardText::Parse(text).value(), 1);
        game->AutoplayClicked();
    }
    bool Ended() const { return game->finishLevelStep >= 5 || game->lockUpdate; }
    bool Idle() const {
        return game->finishLevelStep == 0 && !board->busy && game->objectiveChargersCount == 0;
    }
};

void BM_HeavyLevel16x16(benchmark::State& state) {
    const std::string text = HeavyBoard();
    int64_t frames = 0;
    int64_t bodyFrames = 0;
    size_t peakBodies = 0;
    int64_t movesPlayed = 0;
    double wall = 0.0;
    double processor = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<HeavyLevel>(text);
        const int movesBefore = level->game->moves;
        state.ResumeTiming();

        const auto started = std::chrono::steady_clock::now();
        const double threadStarted = ThreadSeconds();
        int idle = 0;
        for (int frame = 0; frame < kFrameLimit && !level->Ended() && idle <= kFramesWithoutASwap;
             ++frame) {
            level->runner.Step();
            ++frames;
            const size_t bodies = level->runner.engine().physics().bodyCount();
            bodyFrames += static_cast<int64_t>(bodies);
            peakBodies = std::max(peakBodies, bodies);
            idle = level->Idle() ? idle + 1 : 0;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.SetIterationTime(seconds);
        wall += seconds;
        processor += ThreadSeconds() - threadStarted;

        state.PauseTiming();
        movesPlayed += movesBefore - level->game->moves;
        engine::FileWorker::Default().WaitDurable();
        level.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double simulated = static_cast<double>(frames) / 60.0;
    state.counters["frames"] = static_cast<double>(frames) / iterations;
    state.counters["moves"] = static_cast<double>(movesPlayed) / iterations;
    state.counters["bodies_mean"] =
        frames > 0 ? static_cast<double>(bodyFrames) / static_cast<double>(frames) : 0.0;
    state.counters["bodies_peak"] = static_cast<double>(peakBodies);
    state.counters["frame_mean_us"] = frames > 0 ? wall / static_cast<double>(frames) * 1e6 : 0.0;
    // Simulated seconds per second of wall time.
    state.counters["x_realtime"] = wall > 0.0 ? simulated / wall : 0.0;
    // The same per second of the processor time the level took.
    state.counters["x_realtime_cpu"] = processor > 0.0 ? simulated / processor : 0.0;
}

BENCHMARK(BM_HeavyLevel16x16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
