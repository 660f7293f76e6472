// The board played headless at the fixed 1/60 s step: time per frame, and frames and time
// per player move until the board settles.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>
#include <utility>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"

namespace {

// Creators along the top and three colours: most moves cascade, with liners and bombs.
std::string CascadeBoard(int dim) {
    std::string text = "moves: 1000000\nchips: 1 2 3\n";
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            text += (c > 0 ? " " : "") + std::string(r == 0 ? "?/k" : "?");
        }
        text += "\n";
    }
    return text;
}

// A 16 x 16 board of five colours with some layers and holes, as a large level has them.
std::string LargeBoard() {
    std::string text = "moves: 1000000\nchips: 1 2 3 4 5\n";
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            std::string cell = r == 0 ? "?/k" : "?";
            if ((r == 7 || r == 8) && (c == 7 || c == 8)) {
                cell = ".";
            } else if (r > 10 && (r + c) % 5 == 0) {
                cell = "?/g1";
            } else if (r == 5 && c % 4 == 1) {
                cell = "?/c1";
            }
            text += (c > 0 ? " " : "") + cell;
        }
        text += "\n";
    }
    return text;
}

// A swap the board's hint finds, played at once; false when the board has none.
bool PlayAMove(BoardController& board) {
    const auto tip = board.GetTipPositions();
    if (!tip) {
        return false;
    }
    board.ForceSwap((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
    return true;
}

struct Level {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    GameController* game = nullptr;
    BoardController* board = nullptr;
    std::string text;

    explicit Level(std::string boardText) : text(std::move(boardText)) {
        game = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        board = BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
        Restart();
    }
    void Restart() {
        game->StartLevel(BoardText::Parse(text).value(), 1);
        Settle();
    }
    // Frames until settled.
    int Settle() {
        int frames = 0;
        do {
            runner.Step();
            ++frames;
        } while ((board->busy || game->objectiveChargersCount != 0) && frames < 100000);
        return frames;
    }
    // A new move on a settled board; a board without one starts again.
    void Move() {
        if (!PlayAMove(*board)) {
            Restart();
            PlayAMove(*board);
        }
    }
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Every frame, busy or settled; a settled board gets the next move.
void FramesOfPlay(benchmark::State& state, const std::string& text) {
    Level level(text);
    int64_t moves = 0;
    for (auto _ : state) {
        level.runner.Step();
        if (!level.board->busy && level.game->objectiveChargersCount == 0) {
            level.Move();
            ++moves;
        }
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["frames_per_move"] =
        moves > 0 ? static_cast<double>(state.iterations()) / static_cast<double>(moves) : 0.0;
    state.counters["peak_MB"] = PeakMegabytes();
}

// One player move from the swap to the settled board.
void MovesUntilSettled(benchmark::State& state, const std::string& text) {
    Level level(text);
    int64_t frames = 0;
    for (auto _ : state) {
        level.Move();
        frames += level.Settle();
    }
    state.counters["frames_per_move"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_BoardFrame8x8Cascades(benchmark::State& state) {
    FramesOfPlay(state, CascadeBoard(8));
}
void BM_BoardFrame16x16(benchmark::State& state) {
    FramesOfPlay(state, LargeBoard());
}
void BM_BoardMove8x8Cascades(benchmark::State& state) {
    MovesUntilSettled(state, CascadeBoard(8));
}
void BM_BoardMove16x16(benchmark::State& state) {
    MovesUntilSettled(state, LargeBoard());
}

BENCHMARK(BM_BoardFrame8x8Cascades)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrame16x16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardMove8x8Cascades)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardMove16x16)->Unit(benchmark::kMillisecond);

}  // namespace
