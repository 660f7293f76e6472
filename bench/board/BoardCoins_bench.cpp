// A heavy 16 x 16 level with coins: every coin that reaches the bottom row pays the player and
// saves the profile, in the frame it lands, often several in one frame. The profile goes to the
// disk through the file worker, so the frame only pays for a copy of it; this measures the
// longest frame of such a level, coin frames and the others apart (0.2 ms is what a frame of
// board work may take).
//
// Each iteration plays the same moves from the same seed on a new engine (set up untimed), so
// the n-th frame of one iteration does the same work as the n-th of any other: the fastest of
// its times is what the frame costs without the other loads on the machine, and the slowest of
// those fastest times is the stutter a player sees.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileWorker.h"
#include "level/GameController.h"

namespace {

constexpr int kMoves = 40;

// Five colours under a row of creators, with a coin every few cells in every column: each move
// that clears chips under a coin brings it a step closer to the bottom row, where it is
// collected, and 16 of them start there.
std::string CoinBoard() {
    std::string text = "moves: 1000000\nchips: 1 2 3 4 5\n";
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            std::string cell = r == 0 ? "?/k" : "?";
            if (r > 0 && (r + c) % 4 == 0) {
                cell = "C";
            } else if (r > 10 && (r + c) % 5 == 1) {
                cell = "?/g1";
            }
            text += (c > 0 ? " " : "") + cell;
        }
        text += "\n";
    }
    return text;
}

struct CoinLevel {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    GameController* game = nullptr;
    BoardController* board = nullptr;

    explicit CoinLevel(const std::string& text) {
        ProfileManager::instance().Load();
        game = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        board = BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
        game->StartLevel(BoardText::Parse(text).value(), 1);
    }
    bool Settled() const { return !board->busy && game->objectiveChargersCount == 0; }
    bool PlayAMove() {
        const auto tip = board->GetTipPositions();
        if (!tip) {
            return false;
        }
        board->ForceSwap((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        return true;
    }
};

struct FrameTime {
    double seconds = 0.0;
    bool coins = false;  // a coin was collected in this frame
};

void BM_CoinLevel16x16(benchmark::State& state) {
    const std::string text = CoinBoard();
    std::vector<FrameTime> fastest;  // per frame of the game, over the iterations
    double longest = 0.0;
    int64_t coinFrames = 0;
    int64_t coinsCollected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<CoinLevel>(text);
        const int coinsBefore = ProfileManager::instance().profile.coins;
        state.ResumeTiming();

        size_t frame = 0;
        int moves = 0;
        double played = 0.0;
        for (int guard = 0; guard < 100000 && moves <= kMoves; ++guard) {
            if (level->Settled()) {
                if (moves == kMoves || !level->PlayAMove()) {
                    break;
                }
                ++moves;
            }
            const int coins = ProfileManager::instance().profile.coins;
            const auto before = std::chrono::steady_clock::now();
            level->runner.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            played += seconds;
            const bool paid = ProfileManager::instance().profile.coins != coins;
            coinFrames += paid ? 1 : 0;
            longest = std::max(longest, seconds);
            if (frame >= fastest.size()) {
                fastest.push_back({seconds, paid});
            }
            fastest[frame].seconds = std::min(fastest[frame].seconds, seconds);
            ++frame;
        }
        state.SetIterationTime(played);

        state.PauseTiming();
        coinsCollected += ProfileManager::instance().profile.coins - coinsBefore;
        // What the frames handed over is written before the folder goes.
        engine::FileWorker::Default().WaitDurable();
        level.reset();
        state.ResumeTiming();
    }
    double slowestCoin = 0.0;
    double slowestOther = 0.0;
    for (const FrameTime& f : fastest) {
        (f.coins ? slowestCoin : slowestOther) =
            std::max(f.coins ? slowestCoin : slowestOther, f.seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(fastest.size());
    state.counters["coin_frames"] = static_cast<double>(coinFrames) / iterations;
    state.counters["coins_collected"] = static_cast<double>(coinsCollected) / iterations;
    state.counters["frame_max_us"] = longest * 1e6;
    state.counters["frame_max_fastest_us"] = std::max(slowestCoin, slowestOther) * 1e6;
    state.counters["coin_frame_max_fastest_us"] = slowestCoin * 1e6;
    state.counters["other_frame_max_fastest_us"] = slowestOther * 1e6;
}

BENCHMARK(BM_CoinLevel16x16)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
