#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class BoardController;
class ChipDestroyer;
class GameController;

// What the board set off during a replayed move, for the replay's report: the specials that
// went off (kind and cell, read from the effect runners the board launched), the combination
// the swap made, the level's own counts of fired specials, and the runners still on their way
// when the move settled.
//
//     ReplayEffects effects;
//     effects.StartMove(board, game, r1, c1, r2, c2);
//     ... after every frame: effects.Observe(board);
//     for (const std::string& line : effects.MoveLines(board, game)) out << line << "\n";
class ReplayEffects {
public:
    // Forgets the last move; the swap's cells give the combination its name.
    void StartMove(const BoardController& board, const GameController& game, int r1, int c1, int r2,
                   int c2);
    // Once after every frame: the runners launched in it.
    void Observe(const BoardController& board);
    // Nothing for a move that set nothing off, else a line for the combination, one for the
    // specials fired and one for the runners in flight, each only when it has something.
    std::vector<std::string> MoveLines(const BoardController& board,
                                       const GameController& game) const;
    // The level's counts since its start: "specials fired in all: ..." or nothing.
    static std::vector<std::string> TotalLines(const GameController& game);

private:
    struct Seen {
        bool timersMoved = false;
    };
    // A runner not stepped yet, or at an address that last frame held one already stepped.
    bool IsNew(const ChipDestroyer& runner) const;
    void Record(const BoardController& board, const ChipDestroyer& runner);

    std::unordered_map<const ChipDestroyer*, Seen> seen_;
    std::vector<std::string> fired_;
    int firedBefore_ = 0;
    int rainbowsBefore_ = 0;
    int r1_ = -1, c1_ = -1, r2_ = -1, c2_ = -1;
    // The combination the swapped chips make, if the board takes them as one.
    std::string pairName_;
    bool firstLaunchSeen_ = false;
    bool combination_ = false;
};
