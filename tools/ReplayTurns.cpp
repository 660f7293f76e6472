/*
 * Reports on a monster, thieves and ivy by comparing the board and game with values kept from
 * earlier. StartLevel decides which of the three lines appear and sets the level's baseline.
 * StartMove renews the baseline for one move, and MoveLines then reads the difference without
 * changing anything. A line chosen at the start stays for the whole level, even once the monster
 * or the ivy is gone.
 */
#include "tools/ReplayTurns.h"

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/monster/Monster.h"
#include "common/Enums.h"
#include "level/GameController.h"

namespace {

std::string Moves(int count) {
    return std::to_string(count) + (count == 1 ? " move" : " moves");
}

}  // namespace

void ReplayTurns::StartLevel(const BoardController& board, const GameController& game) {
    monster_ = board.haveMonster;
    thieves_ = board.generateThiefs;
    ivy_ = game.IsObjectiveOfTypeActive(static_cast<int>(OBJECTIVE_ID::GRASS));
    for (const Tile* tile : board.grid) {
        thieves_ = thieves_ || (tile != nullptr && tile->chip && tile->chip->isThief);
        ivy_ = ivy_ || (tile != nullptr && tile->grass);
    }
    movesAtStart_ = game.moves;
    // Takes the first per-move baseline as well, so MoveLines has valid figures even before a
    // swap.
    StartMove(board, game);
}

void ReplayTurns::StartMove(const BoardController& board, const GameController& game) {
    movesBefore_ = game.moves;
    spentBefore_ = game.movesSpent;
    ivyBefore_.clear();
    for (const Tile* tile : board.grid) {
        // A null tile still adds an entry, which keeps positions in step with the r * dim + c
        // index in IvyLine.
        ivyBefore_.push_back(tile != nullptr && tile->grass);
    }
}

std::vector<std::string> ReplayTurns::MoveLines(const BoardController& board,
                                                const GameController& game) const {
    std::vector<std::string> lines;
    if (monster_) {
        lines.push_back(MonsterLine(board));
    }
    if (thieves_) {
        // With 25 moves at the start, 18 left and 5 spent before the swap, then 14 left and 6
        // spent after it, 18 - 14 - 1 = 3 were stolen now and 25 - 14 - 6 = 5 in all. The total
        // relies on movesSpent being zero at StartLevel.
        const int stolen = movesBefore_ - game.moves - (game.movesSpent - spentBefore_);
        const int inAll = movesAtStart_ - game.moves - game.movesSpent;
        lines.push_back("thieves: " + Moves(stolen) + " stolen, " + std::to_string(inAll) +
                        " in all");
    }
    if (ivy_) {
        lines.push_back(IvyLine(board));
    }
    return lines;
}

std::string ReplayTurns::MonsterLine(const BoardController& board) const {
    const Monster* script = board.monsterScript.get();
    if (!board.haveMonster || script == nullptr) {
        return "monster: gone";
    }
    std::string line = "monster: health " + std::to_string(script->actHealth) + " of " +
                       std::to_string(script->maxHealth);
    if (script->Killed()) {
        return line + ", killed";
    }
    return line + ", attacks in " + Moves(script->actMovesCounter);
}

std::string ReplayTurns::IvyLine(const BoardController& board) const {
    int cells = 0;
    std::string grown;
    const int dim = board.Dim();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const Tile* tile = board.TileAt(r, c);
            if (tile == nullptr || !tile->grass) {
                continue;
            }
            ++cells;
            const auto index = static_cast<size_t>(r * dim + c);
            // Only the state before and after is compared, so ivy cleared and regrown within one
            // move is not listed.
            if (index >= ivyBefore_.size() || !ivyBefore_[index]) {
                grown += (grown.empty() ? "" : "; ") + std::to_string(r) + "," + std::to_string(c);
            }
        }
    }
    std::string line = "ivy: " + std::to_string(cells) + (cells == 1 ? " cell" : " cells");
    if (!grown.empty()) {
        line += ", grew onto " + grown;
    }
    return line;
}
