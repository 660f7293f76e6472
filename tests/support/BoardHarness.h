#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Math.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/LevelDefinition.h"

class BoardController;
class GameController;
class SoundManager;
class Tile;

namespace testing_support {

// A level scene headless, for board tests: a sound manager with a clip made in code for each
// sound the board plays (named after its slot), the level controller and the board, and the
// player's hand on the cells.
//
//     BoardHarness h;
//     h.Load("moves: 5\n1 1 2\n3 4 1\n5 6 2\n");
//     h.Drag(1, 2, 0, 2);
//     EXPECT_EQ(h.Take().moves, 4);
class BoardHarness {
public:
    explicit BoardHarness(uint32_t seed = 1);
    BoardHarness(const BoardHarness&) = delete;
    BoardHarness& operator=(const BoardHarness&) = delete;

    // Lays out a level written in the board text form (a bad text fails the test) or a
    // record, then runs until settled.
    void Load(std::string_view text);
    void Load(const LevelDefinition& level);

    engine::HeadlessRunner& runner() { return runner_; }
    engine::Engine& engine() { return runner_.engine(); }
    BoardController& board() const { return *board_; }
    GameController& game() const { return *game_; }
    SoundManager& sound() const { return *sound_; }
    Tile* tile(int r, int c) const;

    // Frames until the board is settled with no objective token in flight; false when that
    // has not happened after `maxFrames`.
    bool RunUntilSettled(uint64_t maxFrames = 5000);
    // Frames run by the last RunUntilSettled.
    uint64_t settleFrames() const { return settleFrames_; }

    // Frames until a match test has marked something: the board right after a move's
    // lines cleared and their specials were placed, before anything falls.
    bool RunUntilMatched(uint64_t maxFrames = 300);
    // The player's hand without the settle: press, move onto the neighbour, release.
    void Swap(int r1, int c1, int r2, int c2);

    // The points captions over the board: the cell under each and its text.
    struct Caption {
        int r = 0;
        int c = 0;
        std::string text;
        bool operator==(const Caption&) const = default;
    };
    std::vector<Caption> Captions() const;

    // The effect runners on the board, oldest first, one line each:
    //   "line R,C DIR COLOUR"   a liner's projectile from its cell (-1,-1 from a hole)
    //   "bomb R,C"              a bomb's blast
    //   "bolt R,C +MS"          a rainbow bolt to a cell, launched MS after the rainbow went off
    //   "charger R,C +MS ID"    a rainbow charger making ID's kind there
    //   "end +MS POINTS"        the rainbow's own end; "then fire" when it fires the colour
    // and " green" for a runner that paints.
    std::vector<std::string> Runners() const;

    // World position of a cell's centre.
    engine::Vector2 CellWorld(int r, int c) const;
    // The player's hand, each followed by a settle: press on the first cell, move onto the
    // second, release there; a tap is a press and a release.
    void Drag(int r1, int c1, int r2, int c2);
    void Tap(int r, int c);
    // One frame each, no settle.
    void PressCell(int r, int c);
    void MovePointerTo(int r, int c);
    void ReleaseCell(int r, int c);

    struct Snapshot {
        std::string board;  // BoardText, normalised
        int points = 0;
        int moves = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;
    // The board in its text form, normalised.
    std::string Board() const;
    // One cell in the text form.
    std::string Cell(int r, int c) const;

    // Clip names played since the last call, oldest first.
    std::vector<std::string> TakePlayedClips();
    // Clip names played on a reserved channel since the last TakePlayedClips.
    std::vector<std::string> PlayedOnReservedChannel(int channel) const;

private:
    engine::TempDataFolder dataFolder_;  // a coin on the board saves the profile
    engine::ScopedAudioRecorder recorder_;
    engine::HeadlessRunner runner_;
    SoundManager* sound_ = nullptr;
    GameController* game_ = nullptr;
    BoardController* board_ = nullptr;
    uint64_t settleFrames_ = 0;
};

// Every snapshot prints as its board with the points and moves, so a failed comparison
// shows the boards.
void PrintTo(const BoardHarness::Snapshot& snapshot, std::ostream* out);

}  // namespace testing_support
