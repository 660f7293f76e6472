// A board full of specials set off in one chain: how many frames until it settles, and the
// mean and the longest time of one frame on the way (the longest is what a player sees as a
// stutter). Each iteration lays the board out again (untimed) and times every frame of the
// chain by hand. The chain is the same every time, so the n-th frame of one iteration does
// the same work as the n-th of any other: the fastest of its times is what the frame costs
// without the other loads on the machine, and the slowest of those fastest times shows the
// real stutter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"

namespace {

// Five colours along the diagonals, so that no three of a colour line up; the kind of each
// cell is drawn by `kindAt` ("H", "V", "B", "R" or "" for a plain chip).
std::string DiagonalBoard(int dim, const std::function<std::string(int, int)>& kindAt) {
    constexpr char kColours[] = {'1', '2', '3', '5', '6'};
    std::string text = "moves: 1000\nchips: 1 2 3 5 6\n";
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const std::string kind = kindAt(r, c);
            text += c > 0 ? " " : "";
            text += kind == "R" ? kind : kind + kColours[(r + c) % 5];
        }
        text += "\n";
    }
    return text;
}

// Liners and bombs everywhere: one going off sets off all of them.
std::string SpecialsBoard(int dim) {
    return DiagonalBoard(dim, [](int r, int c) {
        static const std::string kinds[] = {"H", "V", "B"};
        return kinds[(r * 2 + c) % 3];
    });
}

// Plain chips with two rainbows side by side in the middle.
std::string TwoRainbowsBoard(int dim) {
    return DiagonalBoard(dim, [dim](int r, int c) {
        return r == dim / 2 && (c == dim / 2 - 1 || c == dim / 2) ? std::string("R")
                                                                  : std::string();
    });
}

struct Chain {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    GameController* game = nullptr;
    BoardController* board = nullptr;

    Chain() {
        game = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        board = BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
    }
    bool Settled() const { return !board->busy && game->objectiveChargersCount == 0; }
    void Load(const std::string& text) {
        game->StartLevel(BoardText::Parse(text).value(), 1);
        int frames = 0;
        do {
            runner.Step();
        } while (!Settled() && ++frames < 100000);
    }
};

// `start` sets the chain off on a settled board; then every frame until the board settles
// again is timed.
void TimeChain(benchmark::State& state, const std::string& text,
               const std::function<void(BoardController&)>& start) {
    Chain chain;
    int64_t frames = 0;
    int64_t fired = 0;
    int64_t slow = 0;
    double longest = 0.0;
    double total = 0.0;
    std::vector<double> fastest;  // per frame of the chain, over the iterations
    size_t peakObjects = 0;
    for (auto _ : state) {
        chain.Load(text);
        const int firedBefore =
            chain.game->stats_firedSuperAnimals + chain.game->stats_firedRainbows;
        const auto started = std::chrono::steady_clock::now();
        start(*chain.board);
        double chainSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int64_t chainFrames = 0;
        do {
            const auto before = std::chrono::steady_clock::now();
            chain.runner.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            longest = std::max(longest, seconds);
            const auto frame = static_cast<size_t>(chainFrames);
            if (frame >= fastest.size()) {
                fastest.resize(frame + 1, seconds);
            }
            fastest[frame] = std::min(fastest[frame], seconds);
            peakObjects = std::max(peakObjects, chain.runner.engine().objectCount());
            slow += seconds > 200e-6 ? 1 : 0;
            chainSeconds += seconds;
            ++chainFrames;
        } while (!chain.Settled() && chainFrames < 100000);
        state.SetIterationTime(chainSeconds);
        total += chainSeconds;
        frames += chainFrames;
        fired +=
            chain.game->stats_firedSuperAnimals + chain.game->stats_firedRainbows - firedBefore;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames_until_settled"] = static_cast<double>(frames) / iterations;
    state.counters["specials_fired"] = static_cast<double>(fired) / iterations;
    state.counters["frame_mean_us"] = frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["frame_max_us"] = longest * 1e6;
    // Frames over the 0.2 ms a frame of board work may take.
    state.counters["frames_over_200us"] = static_cast<double>(slow) / iterations;
    const double stutter =
        fastest.empty() ? 0.0 : *std::max_element(fastest.begin(), fastest.end());
    state.counters["frame_max_fastest_us"] = stutter * 1e6;
    state.counters["frames_over_200us_fastest"] = static_cast<double>(
        std::count_if(fastest.begin(), fastest.end(), [](double s) { return s > 200e-6; }));
    state.counters["peak_objects"] = static_cast<double>(peakObjects);
}

void FireCorner(BoardController& board) {
    const Tile* tile = board.TileAt(0, 0);
    board.ActivatePowerup(0, 0, tile->chip->id, 402, false);
}

void BM_SpecialsChain8x8(benchmark::State& state) {
    TimeChain(state, SpecialsBoard(8), FireCorner);
}
void BM_SpecialsChain16x16(benchmark::State& state) {
    TimeChain(state, SpecialsBoard(16), FireCorner);
}
void BM_RainbowWithRainbow8x8(benchmark::State& state) {
    TimeChain(state, TwoRainbowsBoard(8),
              [](BoardController& board) { board.ForceSwap(4, 3, 4, 4); });
}
// The middle of the 16 x 16 specials board holds a bomb at (8, 7) beside a horizontal liner
// at (8, 8).
void BM_LinerWithBomb16x16(benchmark::State& state) {
    TimeChain(state, SpecialsBoard(16),
              [](BoardController& board) { board.ForceSwap(8, 7, 8, 8); });
}

BENCHMARK(BM_SpecialsChain8x8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpecialsChain16x16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RainbowWithRainbow8x8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinerWithBomb16x16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
