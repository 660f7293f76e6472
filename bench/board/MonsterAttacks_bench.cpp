// A 16 x 16 board while its monster strikes, for each of the nine kinds: every frame from the
// strike until the attack has ended and the last of its entities (the tornado's spirals
// included) is gone, timed by hand. The longest frame is what a player would see as a
// stutter; a frame of board work may take 0.2 ms. Each iteration lays the board out again
// (untimed) and plays the same attack, so the n-th frame of one iteration does the same work
// as the n-th of any other: the fastest of its times is the frame's own cost without the
// other loads on the machine, and the slowest of those fastest times shows the real stutter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/Monster.h"
#include "board/monster/MonsterTornadoAtack.h"
#include "common/Enums.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"

namespace {

constexpr int kDim = 16;

// Five colours along the diagonals, so that no three of a colour line up, with one move in
// the bottom row; a level-1 bush for the volcano and fruits low in four columns for the
// gnomes.
std::string ChipAt(int r, int c) {
    static constexpr const char* kColours[] = {"1", "2", "3", "5", "6"};
    if (r == kDim - 1 && c < 4) {
        return c == 2 ? "2" : "1";
    }
    if (r == 12 && c % 4 == 2) {
        return "F";
    }
    if (r == 8 && c == 8) {
        return "b1";
    }
    return kColours[(r + c) % 5];
}

// The monster over the top-left block.
std::string AttackBoard() {
    std::string text = "moves: 1000\nchips: 1 2 3 5 6\n";
    for (int r = 0; r < kDim; ++r) {
        for (int c = 0; c < kDim; ++c) {
            text += (c > 0 ? " " : "") + ChipAt(r, c) + (r < 2 && c < 2 ? "/M" : "");
        }
        text += "\n";
    }
    return text;
}

struct Scene {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner{engine::EngineConfig{2024}};
    GameController* game = nullptr;
    BoardController* board = nullptr;

    Scene() {
        game = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        board = BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
    }
    bool Settled() const { return !board->busy && game->objectiveChargersCount == 0; }
    void Load(const LevelDefinition& level) {
        game->StartLevel(level, 1);
        int frames = 0;
        do {
            runner.Step();
        } while (!Settled() && ++frames < 100000);
    }
    Monster& monster() const { return *board->monsterScript; }
};

size_t EntitiesLeft(IMonsterAtack& atack) {
    if (auto* tornado = dynamic_cast<MonsterTornadoAtack*>(&atack)) {
        return tornado->entities.size();
    }
    return 0;
}

void TimeAttack(benchmark::State& state, MONSTER_TYPE type) {
    engine::Result<LevelDefinition> parsed = BoardText::Parse(AttackBoard());
    if (!parsed.ok()) {
        state.SkipWithError(parsed.error().c_str());
        return;
    }
    LevelDefinition level = parsed.value();
    level.haveMonster = true;
    level.monsterParams = {static_cast<int32_t>(type), 0, 0, 10, 3, 0, 1};

    Scene scene;
    int64_t frames = 0;
    double longest = 0.0;
    double total = 0.0;
    std::vector<double> fastest;  // per frame of the attack, over the iterations
    size_t peakObjects = 0;
    for (auto _ : state) {
        scene.Load(level);
        if (scene.board->monsterScript.get() == nullptr) {
            state.SkipWithError("the level's monster was not placed");
            return;
        }
        Monster& monster = scene.monster();
        IMonsterAtack& atack = *monster.monsterAtack;
        const auto started = std::chrono::steady_clock::now();
        monster.actMovesCounter = 0;
        monster.Atack();
        double attackSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        int64_t attackFrames = 0;
        do {
            const auto before = std::chrono::steady_clock::now();
            scene.runner.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            longest = std::max(longest, seconds);
            const auto frame = static_cast<size_t>(attackFrames);
            if (frame >= fastest.size()) {
                fastest.resize(frame + 1, seconds);
            }
            fastest[frame] = std::min(fastest[frame], seconds);
            peakObjects = std::max(peakObjects, scene.runner.engine().objectCount());
            attackSeconds += seconds;
            ++attackFrames;
        } while ((!atack.Finished() || EntitiesLeft(atack) > 0) && attackFrames < 100000);
        state.SetIterationTime(attackSeconds);
        total += attackSeconds;
        frames += attackFrames;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / iterations;
    state.counters["frame_mean_us"] = frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["frame_max_us"] = longest * 1e6;
    const double stutter =
        fastest.empty() ? 0.0 : *std::max_element(fastest.begin(), fastest.end());
    state.counters["frame_max_fastest_us"] = stutter * 1e6;
    state.counters["frames_over_200us_fastest"] = static_cast<double>(
        std::count_if(fastest.begin(), fastest.end(), [](double s) { return s > 200e-6; }));
    state.counters["peak_objects"] = static_cast<double>(peakObjects);
}

void BM_MonsterAttack16x16(benchmark::State& state) {
    TimeAttack(state, static_cast<MONSTER_TYPE>(state.range(0)));
}

BENCHMARK(BM_MonsterAttack16x16)
    ->ArgName("kind")
    ->DenseRange(1, 9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
