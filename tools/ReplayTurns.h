#pragma once

#include <string>
#include <vector>

class BoardController;
class GameController;

// What acted on its own after a replayed move, for the replay's report: the board monster's
// health and attack counter, the moves the thieves took and the ivy on the board. Each line
// comes only for a level that has that piece:
//
//     monster: health 12 of 15, attacks in 2 moves
//     thieves: 5 moves stolen, 10 in all
//     ivy: 7 cells, grew onto 2,3; 3,3
//
//     ReplayTurns turns;
//     turns.StartLevel(board);               once the level is laid out
//     turns.StartMove(board, game);          before each swap
//     for (const std::string& line : turns.MoveLines(board, game)) out << line << "\n";
class ReplayTurns {
public:
    // Which of the three the level has: a monster, thieves (made by its creators or laid
    // out), ivy (laid out, or an ivy objective).
    void StartLevel(const BoardController& board, const GameController& game);
    void StartMove(const BoardController& board, const GameController& game);
    std::vector<std::string> MoveLines(const BoardController& board,
                                       const GameController& game) const;

private:
    std::string MonsterLine(const BoardController& board) const;
    std::string IvyLine(const BoardController& board) const;

    bool monster_ = false;
    bool thieves_ = false;
    bool ivy_ = false;
    // Moves go by the player's spent moves and the thieves' steals, nothing else in a
    // replay: what the moves lost beyond the spent ones the thieves took.
    int movesAtStart_ = 0;
    int movesBefore_ = 0;
    int spentBefore_ = 0;
    std::vector<bool> ivyBefore_;
};
