#include "tools/ReplayEffects.h"

#include <cmath>

#include "board/BlockChipDestroyer.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/ChipDestroyer.h"
#include "board/LineChipDestroyer.h"
#include "board/SilentRainbowChipDestroyer.h"
#include "board/Tile.h"
#include "level/GameController.h"

namespace {

std::string CellText(int r, int c) {
    return std::to_string(r) + "," + std::to_string(c);
}

// The cell under a board-local point, which may lie off the board (a liner fired at a hole
// starts at the hole's centre).
std::string CellAt(const BoardController& board, float x, float y) {
    const float half = static_cast<float>(board.Dim()) / 2.0f;
    return CellText(static_cast<int>(std::lround(half - y - 0.5f)),
                    static_cast<int>(std::lround(x + half - 0.5f)));
}

bool TimersMoved(const ChipDestroyer& runner) {
    for (const float timer : runner.per) {
        if (timer != 0.0f) {
            return true;
        }
    }
    return false;
}

// How designers call a pair of swapped chips that may set each other off; empty for a pair
// that is no combination.
std::string PairName(int a, int b) {
    auto kind = [](int id) -> std::string {
        if (id == 401) {
            return "rainbow";
        }
        if (id >= 101 && id <= 299) {
            return "liner";
        }
        if (id >= 301 && id <= 399) {
            return "bomb";
        }
        return id >= 1 && id <= 100 ? "chip" : "";
    };
    const std::string first = kind(a);
    const std::string second = kind(b);
    if (first.empty() || second.empty() || (first == "chip" && second == "chip")) {
        return "";
    }
    if ((first == "chip") != (second == "chip") && first != "rainbow" && second != "rainbow") {
        return "";  // a liner or bomb swapped with a plain chip is an ordinary swap
    }
    // Rainbow first, then liner, then bomb, then chip: the order designers name them in.
    auto rank = [](const std::string& name) {
        return name == "rainbow" ? 0 : name == "liner" ? 1 : name == "bomb" ? 2 : 3;
    };
    return rank(first) <= rank(second) ? first + " + " + second : second + " + " + first;
}

bool Locked(const BoardController& board, int r, int c) {
    const Tile* tile = board.TileAt(r, c);
    return tile != nullptr && tile->chip && tile->chip->lockPowerup;
}

int ChipId(const BoardController& board, int r, int c) {
    const Tile* tile = board.TileAt(r, c);
    return tile != nullptr && tile->chip ? tile->chip->id : 0;
}

}  // namespace

void ReplayEffects::StartMove(const BoardController& board, const GameController& game, int r1,
                              int c1, int r2, int c2) {
    fired_.clear();
    firedBefore_ = game.stats_firedSuperAnimals;
    rainbowsBefore_ = game.stats_firedRainbows;
    r1_ = r1;
    c1_ = c1;
    r2_ = r2;
    c2_ = c2;
    pairName_ = PairName(ChipId(board, r1, c1), ChipId(board, r2, c2));
    firstLaunchSeen_ = false;
    combination_ = false;
}

bool ReplayEffects::IsNew(const ChipDestroyer& runner) const {
    // Runners launched in a frame are first stepped in the next one, so a runner whose
    // timers are all at zero was launched in the frame just run.
    const auto it = seen_.find(&runner);
    return it == seen_.end() || (it->second.timersMoved && !TimersMoved(runner));
}

void ReplayEffects::Record(const BoardController& board, const ChipDestroyer& runner) {
    // A liner sends two runners, left then right or up then down; the first names it.
    if (const auto* line = dynamic_cast<const LineChipDestroyer*>(&runner)) {
        if (line->direction == DIRECTION::LEFT || line->direction == DIRECTION::UP) {
            fired_.push_back(std::string(line->direction == DIRECTION::LEFT ? "H " : "V ") +
                             CellAt(board, line->startPosition.x, line->startPosition.y));
        }
    } else if (const auto* block = dynamic_cast<const BlockChipDestroyer*>(&runner)) {
        fired_.push_back("B " + CellText(block->r, block->c));
    } else if (const auto* rainbow = dynamic_cast<const SilentRainbowChipDestroyer*>(&runner)) {
        // Every rainbow that goes off ends through one of these at its own cell.
        fired_.push_back("R " + CellAt(board, rainbow->x, rainbow->y));
    }
}

void ReplayEffects::Observe(const BoardController& board) {
    std::unordered_map<const ChipDestroyer*, Seen> now;
    bool launched = false;
    for (const auto& runner : board.destroyers) {
        if (IsNew(*runner)) {
            Record(board, *runner);
            launched = true;
        }
        now[runner.get()] = Seen{TimersMoved(*runner)};
    }
    seen_ = std::move(now);
    if (launched && !firstLaunchSeen_ && r1_ >= 0) {
        firstLaunchSeen_ = true;
        // A combination locks the swapped special (both, for liners and bombs) in the frame
        // it fires; an ordinary match that fires a special does not.
        combination_ = !pairName_.empty() && (Locked(board, r1_, c1_) || Locked(board, r2_, c2_));
    }
}

std::vector<std::string> ReplayEffects::MoveLines(const BoardController& board,
                                                  const GameController& game) const {
    std::vector<std::string> lines;
    if (combination_) {
        lines.push_back("combination: " + pairName_ + " at " + CellText(r2_, c2_));
    }
    const int fired = game.stats_firedSuperAnimals - firedBefore_;
    const int rainbows = game.stats_firedRainbows - rainbowsBefore_;
    if (fired != 0 || rainbows != 0 || !fired_.empty()) {
        std::string line = "fired: liners and bombs " + std::to_string(fired) + ", rainbows " +
                           std::to_string(rainbows);
        for (size_t i = 0; i < fired_.size(); ++i) {
            line += (i == 0 ? ": " : "; ") + fired_[i];
        }
        lines.push_back(line);
    }
    if (!board.destroyers.empty()) {
        lines.push_back("effects in flight: " + std::to_string(board.destroyers.size()));
    }
    return lines;
}

std::vector<std::string> ReplayEffects::TotalLines(const GameController& game) {
    if (game.stats_firedSuperAnimals == 0 && game.stats_firedRainbows == 0) {
        return {};
    }
    return {"specials fired in all: liners and bombs " +
            std::to_string(game.stats_firedSuperAnimals) + ", rainbows " +
            std::to_string(game.stats_firedRainbows)};
}
