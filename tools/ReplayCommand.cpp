#include "tools/ReplayCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <ostream>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "common/SplitText.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/LevelSceneParts.h"
#include "level/windows/WindowGameOver.h"
#include "level/windows/WindowOutOfMoves.h"
#include "tools/ReplayEffects.h"
#include "tools/ReplayTurns.h"

namespace {

constexpr const char* kName = "quillmere replay: ";
// Ten minutes of game time: far more than any cascade; a board still moving then never
// stops.
constexpr uint64_t kSettleFrames = 60 * 60 * 10;

std::optional<int> Integer(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string CellText(int r, int c) {
    return std::to_string(r) + "," + std::to_string(c);
}

// The level in FILE: a level file refused for the same reasons the game refuses it, or a
// board in the text form.
std::optional<LevelDefinition> LoadLevel(const std::string& path, std::string& error) {
    const auto bytes = engine::file_access::ReadFile(path);
    if (!bytes) {
        error = path + ": " + bytes.error();
        return std::nullopt;
    }
    if (std::filesystem::path(path).extension() == ".txt") {
        auto level = BoardText::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (!level) {
            error = path + ": " + level.error();
            return std::nullopt;
        }
        return std::move(level).value();
    }
    auto file = LevelFile::Read(*bytes);
    if (!file) {
        error = path + ": not a level file: " + file.error().message + " (byte " +
                std::to_string(file.error().offset) + ")";
        return std::nullopt;
    }
    const auto problems = LevelCheck::Run(file->level);
    if (!problems.empty()) {
        error = path + ": " + problems.front().text;
        return std::nullopt;
    }
    return std::move(file->level);
}

// The player's hand on the board: press on the first cell, move onto the second, release.
// True when the board took it as a swap. `afterFrame` runs after each frame.
bool Drag(engine::HeadlessRunner& runner, BoardController& board, const ReplayCommand::Swap& swap,
          const std::function<void()>& afterFrame) {
    engine::Engine& engine = runner.engine();
    auto world = [&](int r, int c) {
        return board.transform().TransformPoint(board.CellPosition(r, c)).xy();
    };
    runner.PressAt(world(swap.r1, swap.c1));
    afterFrame();
    engine.input().SetPointerPosition(
        engine.camera().WorldToScreenPoint(engine::Vector3(world(swap.r2, swap.c2))).xy());
    runner.Step();
    afterFrame();
    const bool taken = board.swapingTile1 != nullptr;
    runner.ReleaseAt(world(swap.r2, swap.c2));
    afterFrame();
    return taken;
}

void PrintBoard(std::ostream& out, const BoardController& board, const GameController& game) {
    out << BoardText::Print(board) << "points " << game.points << " moves " << game.moves << "\n";
}

void PrintTotals(std::ostream& out, const GameController& game) {
    for (const std::string& line : ReplayEffects::TotalLines(game)) {
        out << line << "\n";
    }
}

std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "result: won, 2 stars, 5430 points, 0 moves left"
std::string ResultLine(const GameController& game) {
    std::string outcome = "not finished";
    if (game.IsLevelFinished()) {
        outcome = "won";
    } else if (game.lockUpdate) {
        outcome = game.moves == 0 ? "lost (out of moves)" : "lost (no moves on the board)";
    }
    return "result: " + outcome + ", " + Counted(game.CountStars(), "star", "stars") + ", " +
           Counted(game.points, "point", "points") + ", " +
           Counted(game.moves, "move left", "moves left");
}

// Plays on until the level has its result: a won level through its bonus phase up to its
// summary, a lost one until its window opens (the level halts there), and a level still being
// played once the controller has seen its settled board. False when that takes longer than
// any level can.
bool PlayOut(engine::HeadlessRunner& runner, const BoardController& board,
             const GameController& game) {
    int settledFrames = 0;
    return runner.RunUntil(
        [&] {
            if (game.finishLevelStep >= 5 || game.lockUpdate) {
                return true;
            }
            const bool settled =
                game.finishLevelStep == 0 && !board.busy && game.objectiveChargersCount == 0;
            settledFrames = settled ? settledFrames + 1 : 0;
            return settledFrames >= 2;
        },
        kSettleFrames);
}

// What a lost level costs the player: their lives and the level's failed attempts.
struct Charged {
    int lives = 0;
    int attempts = 0;
};

Charged ChargedNow(const GameController& game) {
    const Profile& profile = ProfileManager::instance().profile;
    const auto level = static_cast<size_t>(game.levelNumber);
    return {profile.lives,
            level < Profile::kLevelStatsCount ? profile.levelStats[level].attempts : 0};
}

// The loss window the halted level opened, and the level-failed window it leads to.
struct LossWindows {
    const char* name = "";
    engine::GameObject* window = nullptr;
    engine::GameObject* levelFailed = nullptr;
};

LossWindows OpenLossWindow(const GameController& game) {
    auto* outOfMoves = game.outOfMovesWindow.get();
    if (outOfMoves != nullptr && outOfMoves->activeSelf()) {
        return {"out of moves", outOfMoves,
                outOfMoves->GetComponent<WindowOutOfMoves>()->levelFailedWindow.get()};
    }
    auto* gameOver = game.gameOverWindow.get();
    if (gameOver != nullptr && gameOver->activeSelf()) {
        return {"no moves on the board", gameOver,
                gameOver->GetComponent<WindowGameOver>()->levelFailedWindow.get()};
    }
    return {};
}

// The lost level halted under its loss window, which the autoplay presses as a player would to
// give up (through the mission page when a mission is at stake) until the level-failed window
// opens; what it cost follows the result:
//
//     given up: out of moves, level failed
//     lives 5 -> 4, attempts 0 -> 1
int GiveUp(engine::HeadlessRunner& runner, const GameController& game, Charged before,
           std::ostream& out, std::ostream& err) {
    const LossWindows loss = OpenLossWindow(game);
    // A few presses and the window's fade: far less than a second.
    constexpr uint64_t kGiveUpFrames = 120;
    if (loss.window == nullptr || loss.levelFailed == nullptr ||
        !runner.RunUntil([&] { return loss.levelFailed->activeSelf(); }, kGiveUpFrames)) {
        err << kName << "the lost level is not given up through its window\n";
        return 1;
    }
    const Charged after = ChargedNow(game);
    out << "given up: " << loss.name << ", level failed\n";
    out << "lives " << before.lives << " -> " << after.lives << ", attempts " << before.attempts
        << " -> " << after.attempts << "\n";
    return 0;
}

// The board as the level scene sets it up, so that thieves send their tokens.
BoardController& MakeBoard(engine::HeadlessRunner& runner) {
    BoardController& board =
        *BoardController::CreateObject(runner.engine())->GetComponent<BoardController>();
    board.thiefChargerTemplate = GameController::kThiefChargerTemplate;
    return board;
}

}  // namespace

const char* ReplayCommand::Usage() {
    return "usage: quillmere replay --level FILE --seed N --swaps \"r1,c1,r2,c2;...\"\n"
           "       quillmere replay --level FILE --seed N --autoplay\n"
           "  plays the level headless and prints the board after each settled move, with\n"
           "  the specials the move fired and the combination it made, then the level's\n"
           "  result (a won level after its bonus phase)\n"
           "  FILE      a level file, or a board in the board text form (*.txt)\n"
           "  N         the seed of the game's random generator (0 to 4294967295)\n"
           "  swaps     drags from (r1, c1) onto the neighbouring (r2, c2); row 0 is the top\n"
           "  autoplay  the level plays its own hint swaps to its end instead; a lost level\n"
           "            is then given up through its window, and the lives and attempts\n"
           "            it cost are printed\n";
}

std::optional<std::vector<ReplayCommand::Swap>> ReplayCommand::ParseSwaps(std::string_view text,
                                                                          std::string& error) {
    std::vector<Swap> swaps;
    if (text.empty()) {
        return swaps;
    }
    for (std::string_view item : SplitText(text, ';')) {
        if (item.empty()) {
            continue;  // a trailing ';'
        }
        const std::vector<std::string_view> parts = SplitText(item, ',');
        std::optional<int> values[4];
        if (parts.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                values[i] = Integer(parts[i]);
            }
        }
        if (parts.size() != 4 || !values[0] || !values[1] || !values[2] || !values[3]) {
            error = "--swaps: \"" + std::string(item) + "\" is not r1,c1,r2,c2";
            return std::nullopt;
        }
        const Swap swap{*values[0], *values[1], *values[2], *values[3]};
        const int dr = std::abs(swap.r1 - swap.r2);
        const int dc = std::abs(swap.c1 - swap.c2);
        if (dr + dc != 1) {
            error = "--swaps: \"" + std::string(item) + "\" does not swap neighbouring cells";
            return std::nullopt;
        }
        swaps.push_back(swap);
    }
    return swaps;
}

int ReplayCommand::Main(int argc, char** argv) {
    // The command reports on its own streams; the engine's log file belongs to the game.
    engine::Log::SetFileEnabled(false);
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    return Run(args, std::cout, std::cerr);
}

int ReplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> levelPath;
    std::optional<uint32_t> seed;
    std::optional<std::string> swapsText;
    bool autoplay = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << Usage();
            return 0;
        }
        if (arg == "--autoplay") {
            autoplay = true;
            continue;
        }
        if (arg != "--level" && arg != "--seed" && arg != "--swaps") {
            err << kName << "unknown argument \"" << arg << "\"\n" << Usage();
            return 2;
        }
        if (i + 1 >= args.size()) {
            err << kName << arg << " needs a value\n" << Usage();
            return 2;
        }
        const std::string& value = args[++i];
        if (arg == "--level") {
            levelPath = value;
        } else if (arg == "--seed") {
            uint32_t number = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), number);
            if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
                err << kName << "--seed wants a number from 0 to 4294967295, not \"" << value
                    << "\"\n";
                return 2;
            }
            seed = number;
        } else {
            swapsText = value;
        }
    }
    if (autoplay && swapsText) {
        err << kName << "--swaps and --autoplay do not go together\n" << Usage();
        return 2;
    }
    if (!levelPath || !seed || (!swapsText && !autoplay)) {
        err << kName << "--level, --seed and --swaps (or --autoplay) are all needed\n" << Usage();
        return 2;
    }
    std::string error;
    std::optional<std::vector<Swap>> swaps;
    if (swapsText) {
        swaps = ParseSwaps(*swapsText, error);
        if (!swaps) {
            err << kName << error << "\n";
            return 2;
        }
    }
    const std::optional<LevelDefinition> level = LoadLevel(*levelPath, error);
    if (!level) {
        err << kName << error << "\n";
        return 1;
    }
    return autoplay ? Autoplay(*level, *seed, out, err) : Replay(*level, *seed, *swaps, out, err);
}

int ReplayCommand::Replay(const LevelDefinition& level, uint32_t seed,
                          const std::vector<Swap>& swaps, std::ostream& out, std::ostream& err) {
    // A data folder of its own, so that a replay never changes the player's files (a coin
    // collected on the board saves the profile).
    const engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner(engine::EngineConfig{seed});
    GameController& game =
        *GameController::CreateObject(runner.engine())->GetComponent<GameController>();
    BoardController& board = MakeBoard(runner);
    game.StartLevel(level, 0);
    ReplayEffects effects;
    ReplayTurns turns;
    const std::function<void()> observe = [&] { effects.Observe(board); };
    auto settle = [&] {
        return runner.RunUntil(
            [&] {
                observe();
                return !board.busy && game.objectiveChargersCount == 0;
            },
            kSettleFrames);
    };
    for (size_t i = 0; i < swaps.size(); ++i) {
        const Swap& s = swaps[i];
        if (!board.Inside(s.r1, s.c1) || !board.Inside(s.r2, s.c2)) {
            err << kName << "swap " << i + 1 << " (" << CellText(s.r1, s.c1) << " to "
                << CellText(s.r2, s.c2) << ") leaves the " << board.Dim() << " x " << board.Dim()
                << " board\n";
            return 2;
        }
    }
    if (!settle()) {
        err << kName << "the board does not settle after it is laid out\n";
        return 1;
    }
    out << "start\n";
    PrintBoard(out, board, game);
    turns.StartLevel(board, game);
    // The level's result after the moves played: a won level's bonus phase comes first.
    auto result = [&] {
        if (!PlayOut(runner, board, game)) {
            err << kName << "the level does not come to its result\n";
            return 1;
        }
        out << ResultLine(game) << "\n";
        return 0;
    };
    for (size_t i = 0; i < swaps.size(); ++i) {
        const Swap& s = swaps[i];
        if (game.IsLevelFinished() || game.moves == 0) {
            PrintTotals(out, game);
            out << (game.IsLevelFinished() ? "level won" : "no moves left") << ", "
                << swaps.size() - i << " swap(s) not played\n";
            return result();
        }
        const int movesBefore = game.moves;
        effects.StartMove(board, game, s.r1, s.c1, s.r2, s.c2);
        turns.StartMove(board, game);
        const bool taken = Drag(runner, board, s, observe);
        if (!settle()) {
            err << kName << "the board does not settle after swap " << i + 1 << "\n";
            return 1;
        }
        out << "swap " << i + 1 << ": " << CellText(s.r1, s.c1) << " to " << CellText(s.r2, s.c2);
        if (!taken) {
            out << " (not a swap the board takes here)";
        } else if (game.moves == movesBefore) {
            out << " (refused: no line)";
        }
        out << "\n";
        for (const std::string& line : effects.MoveLines(board, game)) {
            out << line << "\n";
        }
        for (const std::string& line : turns.MoveLines(board, game)) {
            out << line << "\n";
        }
        PrintBoard(out, board, game);
    }
    PrintTotals(out, game);
    if (game.IsLevelFinished()) {
        out << "level won\n";
    }
    return result();
}

int ReplayCommand::Autoplay(const LevelDefinition& level, uint32_t seed, std::ostream& out,
                            std::ostream& err) {
    const engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner(engine::EngineConfig{seed});
    // A new player plays, whatever an earlier replay of this process left in the profile.
    ProfileManager::instance().ClearProfile();
    GameController* made = nullptr;
    BoardController* madeBoard = nullptr;
    {
        // The level's windows are there, so that a lost level is given up through its own.
        engine::Engine::BuildScope scope(runner.engine());
        made = GameController::CreateObject(runner.engine())->GetComponent<GameController>();
        madeBoard = &MakeBoard(runner);
        LevelScene::BuildInterface(runner.engine(), *made);
    }
    GameController& game = *made;
    BoardController& board = *madeBoard;
    game.StartLevel(level, 0);
    const Charged before = ChargedNow(game);
    out << "start\n";
    PrintBoard(out, board, game);
    ReplayTurns turns;
    turns.StartLevel(board, game);
    int movesReported = game.movesSpent;
    game.AutoplayClicked();
    // The hint swap is played on every settled frame; a board whose only moves are swaps of
    // two specials has no hint, and the autoplay waits there for ever.
    constexpr int kFramesWithoutASwap = 60;
    uint64_t frames = 0;
    int idleFrames = 0;
    bool stuck = false;
    const bool ended = runner.RunUntil(
        [&] {
            ++frames;
            if (game.finishLevelStep >= 5 || game.lockUpdate) {
                return true;
            }
            const bool idle =
                game.finishLevelStep == 0 && !board.busy && game.objectiveChargersCount == 0;
            // A level with a monster, thieves or ivy says what they did after each move.
            if (idle && game.movesSpent != movesReported) {
                const std::vector<std::string> lines = turns.MoveLines(board, game);
                if (!lines.empty()) {
                    out << "move " << game.movesSpent << "\n";
                }
                for (const std::string& line : lines) {
                    out << line << "\n";
                }
                turns.StartMove(board, game);
                movesReported = game.movesSpent;
            }
            idleFrames = idle ? idleFrames + 1 : 0;
            stuck = idleFrames > kFramesWithoutASwap;
            return stuck;
        },
        kSettleFrames);
    if (!ended) {
        err << kName << "the level does not come to its result\n";
        return 1;
    }
    out << "end\n";
    PrintBoard(out, board, game);
    PrintTotals(out, game);
    if (stuck) {
        out << "autoplay: no hint swap on the settled board\n";
    }
    out << ResultLine(game) << "\n";
    out << "frames played: " << frames << "\n";
    if (!stuck && game.lockUpdate) {
        return GiveUp(runner, game, before, out, err);
    }
    return 0;
}
