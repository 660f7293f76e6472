// The interface is in front of the world: a press that lands on a widget never becomes a
// swap on the board behind it.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Moving (1, 2) up lines up the top row.
constexpr const char* kBoard = R"(
moves: 10
1 1 2 3 .
3 4 1 5 .
5 6 2 4 .
2 3 4 5 .
. . . H4 V5
)";

// A full-screen picture that catches the pointer, on a canvas of its own: the dimming of an
// open window, say.
engine::ui::Image* CoverTheScreen(engine::Engine& engine) {
    engine::GameObject* object = engine.CreateObject("Cover");
    object->AddComponent<engine::ui::Canvas>();
    object->GetComponent<engine::ui::RectTransform>()->Stretch();
    return object->AddComponent<engine::ui::Image>();
}

TEST(InterfaceOverBoardTest, SwapUnderAWidgetNeverReachesTheBoard) {
    BoardHarness h;
    h.Load(kBoard);
    const BoardHarness::Snapshot before = h.Take();
    engine::ui::Image* cover = CoverTheScreen(h.engine());

    h.Drag(1, 2, 0, 2);
    EXPECT_EQ(h.Take(), before);
    h.Tap(1, 2);
    h.Tap(0, 2);
    EXPECT_EQ(h.Take(), before);
    EXPECT_TRUE(h.TakePlayedClips().empty());

    // Let through by its group, the same hand swaps.
    cover->gameObject().AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    h.Drag(1, 2, 0, 2);
    EXPECT_EQ(h.Take().moves, before.moves - 1);
}

// A press that began on the board stays the board's while it passes over a widget.
TEST(InterfaceOverBoardTest, SwapThatBeganOnTheBoardIsTheBoards) {
    BoardHarness h;
    h.Load(kBoard);
    const int moves = h.Take().moves;
    engine::ui::Image* cover = CoverTheScreen(h.engine());
    cover->SetEnabled(false);
    h.PressCell(1, 2);
    cover->SetEnabled(true);
    h.MovePointerTo(0, 2);
    h.ReleaseCell(0, 2);
    EXPECT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.Take().moves, moves - 1);
}

}  // namespace
