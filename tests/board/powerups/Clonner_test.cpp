#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/ClonnerEmiterAnimation.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "engine/core/GameObject.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;

constexpr int kDim = 8;
constexpr int kRow = 3;
constexpr int kColumn = 3;

// An 8 x 8 board without a line, (2r + c) mod 6 + 1 a cell, with a pair of specials side by side
// for a move, a few gems the clonner must leave alone (in a box, chained, a thief) and a mushroom
// gem; `chosen` stands at (3, 3).
std::string Board(const std::string& chosen) {
    std::map<std::pair<int, int>, std::string> cells = {
        {{7, 0}, "H1"}, {{7, 1}, "V2"}, {{0, 0}, "1/i1"}, {{1, 1}, "3/c1"},
        {{0, 2}, "2t"}, {{2, 2}, "5m"}, {{5, 6}, "6m"},   {{kRow, kColumn}, chosen},
    };
    std::string text = "moves: 9\n";
    for (int r = 0; r < kDim; ++r) {
        for (int c = 0; c < kDim; ++c) {
            const auto found = cells.find({r, c});
            text += found != cells.end() ? found->second : std::to_string((2 * r + c) % 6 + 1);
            text += c + 1 < kDim ? " " : "\n";
        }
    }
    return text;
}

std::vector<std::string> Cells(PowerupHarness& p) {
    std::vector<std::string> cells;
    for (int r = 0; r < kDim; ++r) {
        for (int c = 0; c < kDim; ++c) {
            cells.push_back(p.h().Cell(r, c));
        }
    }
    return cells;
}

const engine::GameObject* Child(const BoardController& board, const std::string& name) {
    for (const engine::Transform* child : board.transform().children()) {
        if (child->gameObject().name() == name && !child->gameObject().destroyRequested()) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

// About three in ten free plain gems of other colours take the chosen chip's colour and stay
// plain; a mushroom keeps its mushroom, except as a hedgehog. Covered, chained and thief gems,
// gems of that colour and the chosen chip itself stay as they are.
TEST(ClonnerTest, GemsOfOtherColoursTakeTheChosenColour) {
    struct Case {
        const char* chosen;
        char colour;
    };
    for (const Case c : {Case{"4", '4'}, Case{"B4", '4'}, Case{"7", '7'}}) {
        SCOPED_TRACE(c.chosen);
        PowerupHarness p(3);
        p.Load(Board(c.chosen));
        const std::vector<std::string> before = Cells(p);
        ASSERT_EQ(p.h().Cell(2, 2), "5m") << "the board as written";
        p.Select(HandPowerups::kClonner);
        p.ReleaseOver(kRow, kColumn);
        ASSERT_EQ(p.board().handPowerupId, HandPowerups::kClonner);
        const int count = p.board().handPowerupStep;
        EXPECT_EQ(count, static_cast<int>(p.board().handPowerupPositions.size()));
        ASSERT_TRUE(p.RunUntilEnded());
        const std::vector<std::string> after = Cells(p);
        int changed = 0;
        int candidates = 0;
        for (size_t i = 0; i < after.size(); ++i) {
            const std::string& was = before[i];
            const bool free = (was.size() == 1 || was == std::string(1, was[0]) + "m") &&
                              was[0] >= '1' && was[0] <= '6' && was[0] != c.colour;
            candidates += free ? 1 : 0;
            if (after[i] == was) {
                continue;
            }
            ++changed;
            SCOPED_TRACE(was);
            EXPECT_TRUE(free);
            const bool mushroom = was.size() == 2 && c.colour != '7';
            EXPECT_EQ(after[i], std::string(1, c.colour) + (mushroom ? "m" : ""));
        }
        EXPECT_EQ(changed, count);
        EXPECT_GT(changed, 0);
        EXPECT_LT(changed, candidates);
        EXPECT_EQ(p.h().Cell(kRow, kColumn), c.chosen);
    }
}

// The glow pulses for the changes' time and 1250 ms more; the first change starts 600 ms after
// the release and the next ones 175 ms apart, from the last row up; the board stays busy until
// the last change has ended, 1300 ms after it started.
TEST(ClonnerTest, ChangesComeOnTheirTimes) {
    PowerupHarness p(3);
    p.Load(Board("4"));
    p.Select(HandPowerups::kClonner);
    p.ReleaseOver(kRow, kColumn);
    BoardController& board = p.board();
    const int count = board.handPowerupStep;
    ASSERT_GT(count, 1);
    const engine::GameObject* emitter = Child(board, "ClonnerEmiterEffect");
    ASSERT_NE(emitter, nullptr);
    EXPECT_DOUBLE_EQ(emitter->GetComponent<ClonnerEmiterAnimation>()->time,
                     (count * 175 + 1250) / 1000.0);
    EXPECT_EQ(emitter->transform().localPosition().z, 1.5f);

    std::vector<int> started;
    std::vector<int> rows;  // of the changes, as they start
    std::set<const engine::GameObject*> seen;
    size_t left = board.handPowerupPositions.size();
    int frame = 0;
    ASSERT_TRUE(p.h().runner().RunUntil(
        [&] {
            ++frame;
            if (board.handPowerupPositions.size() < left) {
                started.push_back(frame);
                left = board.handPowerupPositions.size();
            }
            for (const engine::Transform* child : board.transform().children()) {
                const engine::GameObject& object = child->gameObject();
                if (object.name() == "ClonnerEffect" && seen.insert(&object).second) {
                    const engine::Vector3 at = child->localPosition();
                    rows.push_back(board.GetTileInDim(at.x, at.y)->r);
                }
            }
            if (board.handPowerupId != 0) {
                EXPECT_TRUE(board.busy);
                return false;
            }
            return true;
        },
        1000));
    ASSERT_EQ(static_cast<int>(started.size()), count);
    EXPECT_NEAR(started[0] * 1000.0 / 60.0, 600.0, 17.0);
    for (size_t i = 1; i < started.size(); ++i) {
        EXPECT_NEAR((started[i] - started[i - 1]) * 1000.0 / 60.0, 175.0, 17.0) << i;
    }
    EXPECT_GE((frame - started.back()) * 1000.0 / 60.0, 1300.0 - 17.0);
    EXPECT_LE((frame - started.back()) * 1000.0 / 60.0, 1300.0 + 34.0);
    EXPECT_EQ(board.handPowerupStep, 0);
    EXPECT_EQ(Child(board, "ClonnerEffect"), nullptr) << "every change has called back";
    ASSERT_EQ(static_cast<int>(rows.size()), count);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1], rows[i]) << "from the last row up";
    }
}

// With no gem to change the clonner ends after its first wait.
TEST(ClonnerTest, WithNothingToChangeItEndsAfterItsWait) {
    PowerupHarness p;
    p.Load("moves: 9\n1 2/i1 1 .\n2/i1 1 2/i1 .\n1 2/i1 1 .\nH3 V4 . .\n");
    p.Select(HandPowerups::kClonner);
    p.ReleaseOver(1, 1);
    ASSERT_EQ(p.board().handPowerupId, HandPowerups::kClonner);
    EXPECT_EQ(p.board().handPowerupStep, 0);
    int frames = 0;
    ASSERT_TRUE(p.h().runner().RunUntil(
        [&] {
            ++frames;
            return p.board().handPowerupId == 0;
        },
        200));
    EXPECT_NEAR(frames * 1000.0 / 60.0, 600.0, 17.0);
}

}  // namespace
