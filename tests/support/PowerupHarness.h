#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/BoardHarness.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/ServiceFakes.h"

class PowerupButton;

namespace testing_support {

// A level with its five powerup buttons, for the hand powerups' tests: the player owns
// `count` of each powerup in a profile that is online (so that uses reach the sync queue) and
// saved, the analytics go to fakes, and the hand is on the buttons and the cells.
//
//     PowerupHarness p;
//     p.Load("1 2 3\n2 3 1\n3 1 1\n");
//     ASSERT_TRUE(p.Use(HandPowerups::kHammer, 1, 1));
//     EXPECT_EQ(p.Count(HandPowerups::kHammer), 2);
class PowerupHarness {
public:
    explicit PowerupHarness(uint32_t seed = 1, int count = 3);
    PowerupHarness(const PowerupHarness&) = delete;
    PowerupHarness& operator=(const PowerupHarness&) = delete;
    ~PowerupHarness();

    // Lays the board out and settles it (see BoardHarness::Load); the buttons show the
    // profile's counts.
    void Load(std::string_view text);
    // The sparks of the infuse and the rainbow fly from their buttons, as the scene's do;
    // without this they land at once.
    void FlySparks();

    // Picks the powerup on its buttons (the portrait one is the layout in use).
    void Select(int id);
    // The hand over a cell: one frame pressed there, one frame released; nothing more.
    void ReleaseOver(int r, int c);
    void ReleaseOffBoard();
    // Select, release over the cell, then frames until the powerup has ended; false when it
    // did not start or did not end.
    bool Use(int id, int r, int c);
    // Frames until no hand powerup runs.
    bool RunUntilEnded(uint64_t maxFrames = 2000);

    // The player's count in memory and in the saved profile file.
    int Count(int id) const;
    int SavedCount(int id) const;
    // The sync queue's pending change of the powerup.
    int Delta(int id) const;
    // The "PowerupUse_<name>" analytics events so far, in order.
    std::vector<std::string> UseReports() const;
    PowerupButton& Button(int id, bool landscape = false) const;

    BoardHarness& h() { return board_; }
    BoardController& board() const { return board_.board(); }
    GameController& game() const { return board_.game(); }

private:
    ServiceFakes fakes_;  // made before the engine, gone after it
    BoardHarness board_;
    std::optional<LevelDisplay> display_;
};

}  // namespace testing_support
