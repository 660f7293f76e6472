#include "level/windows/WindowActivateBoosters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/display/MovesPanel.h"
#include "level/objectives/FinisherCharger.h"
#include "level/windows/BoostersWindowLook.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::BoardHarness;
using testing_support::LevelDisplay;

// One move at the top left; nothing else lines up, so a chip turned special stays where it is.
constexpr const char* kOpenBoard = "moves: 20\n1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2";
// Five free plain chips; the rest are boxed in ice.
constexpr const char* kBoxedBoard =
    "moves: 20\n"
    "1 2 1 3/i1\n"
    "2 1 3/i1 4/i1\n"
    "3/i1 4/i1 5/i1 6/i1\n"
    "4/i1 5/i1 6/i1 2/i1";
constexpr int kFreeOnBoxedBoard = 5;

constexpr std::array<const char*, 6> kSlotNames = {"BoosterIcon1_1", "BoosterIcon2_1",
                                                   "BoosterIcon2_2", "BoosterIcon3_1",
                                                   "BoosterIcon3_2", "BoosterIcon3_3"};
constexpr std::array<const char*, 3> kBoosterPictures = {
    "Start/booster_moves", "Start/booster_liners", "Start/booster_bombs"};

// What a board in its text form holds: its cells, and how many are liners and bombs.
struct Specials {
    std::vector<std::string> cells;
    int liners = 0;
    int bombs = 0;
};

Specials Read(const std::string& board) {
    Specials read;
    std::string token;
    for (const char ch : board + "\n") {
        if (ch != ' ' && ch != '\n') {
            token += ch;
            continue;
        }
        if (token.empty()) {
            continue;
        }
        read.liners += token[0] == 'H' || token[0] == 'V' ? 1 : 0;
        read.bombs += token[0] == 'B' ? 1 : 0;
        read.cells.push_back(token);
        token.clear();
    }
    return read;
}

// The level's board with the window as the level's interface has it, on a canvas of its own,
// and the moves displays the extra moves fly to.
struct BoostersScene {
    BoostersScene() : display(h.engine(), h.game()) {
        engine::GameObject* canvas = h.engine().CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        object = BoostersWindowLook::Build(h.engine(), canvas->transform());
        window = object->GetComponent<WindowActivateBoosters>();
        window->movesPortrait = &display.moves[0]->gameObject();
        window->movesLandscape = &display.moves[1]->gameObject();
        display.moves[0]->transform().SetPosition({1.5f, 4.0f, 0.0f});
        display.moves[1]->transform().SetPosition({-4.0f, 2.5f, 0.0f});
        h.game().rewardWindow = object;
        h.game().windowActivateBoostersScript = window;
    }

    void Open(std::vector<int> paid) {
        window->boosters = std::move(paid);
        object->SetActive(true);
    }

    // The booster picture shown in each slot that is on.
    std::vector<std::string> ShownIcons() const {
        std::vector<std::string> shown;
        for (const char* name : kSlotNames) {
            const engine::GameObject* slot = object->FindChild(std::string("Container/") + name);
            if (slot == nullptr || !slot->activeSelf()) {
                continue;
            }
            std::string icon = std::string(name) + ":";
            for (const engine::Transform* child : slot->transform().children()) {
                if (const engine::GameObject* picture = child->gameObject().FindChild("Booster")) {
                    icon += picture->GetComponent<engine::ui::Image>()->sprite();
                }
            }
            shown.push_back(icon);
        }
        return shown;
    }

    BoardHarness h;
    LevelDisplay display;
    engine::GameObject* object = nullptr;
    WindowActivateBoosters* window = nullptr;
};

// Each paid booster gets an icon in the slots of their number and three sparks: the extra moves
// a move each, the liners and the bombs a special each on a different plain chip of the colour
// it had.
TEST(WindowActivateBoostersTest, EachBoosterShowsItsIconAndDeliversThreeOfItsKind) {
    struct Case {
        const char* name;
        std::vector<int> paid;
        std::vector<std::string> icons;
        int moreMoves;
        int liners;
        int bombs;
    };
    const Case cases[] = {
        {"bombs only", {2}, {"BoosterIcon1_1:Start/booster_bombs"}, 0, 0, 3},
        {"moves and bombs",
         {0, 2},
         {"BoosterIcon2_1:Start/booster_moves", "BoosterIcon2_2:Start/booster_bombs"},
         3,
         0,
         3},
        {"all three",
         {0, 1, 2},
         {"BoosterIcon3_1:Start/booster_moves", "BoosterIcon3_2:Start/booster_liners",
          "BoosterIcon3_3:Start/booster_bombs"},
         3,
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostersScene scene;
        scene.h.Load(kOpenBoard);
        const Specials before = Read(scene.h.Board());
        const int moves = scene.h.game().moves;
        scene.Open(c.paid);
        scene.h.runner().Step();
        EXPECT_EQ(scene.ShownIcons(), c.icons);
        ASSERT_TRUE(scene.h.runner().RunUntil([&] { return !scene.object->activeSelf(); }, 300));
        EXPECT_EQ(scene.h.game().moves, moves + c.moreMoves);
        const Specials after = Read(scene.h.Board());
        EXPECT_EQ(after.liners, c.liners);
        EXPECT_EQ(after.bombs, c.bombs);
        // Every special took the place of a plain chip of its colour, one chip each.
        ASSERT_EQ(after.cells.size(), before.cells.size());
        for (size_t i = 0; i < after.cells.size(); ++i) {
            if (after.cells[i] != before.cells[i]) {
                EXPECT_EQ(after.cells[i].substr(1), before.cells[i]) << "cell " << i;
            }
        }
    }
}

// A board with fewer free plain chips than the six the liners and bombs want: the steps that
// found no chip send nothing, and the boosters make only as many specials as cells were found,
// never on a boxed chip.
TEST(WindowActivateBoostersTest, FewerFreeChipsGiveFewerSpecials) {
    BoostersScene scene;
    scene.h.Load(kBoxedBoard);
    const std::string before = scene.h.Board();
    scene.Open({1, 2});
    const auto found = static_cast<int>(
        std::count_if(scene.window->tilesPositions.begin(), scene.window->tilesPositions.end(),
                      [](const std::optional<TilePosition>& cell) { return cell.has_value(); }));
    EXPECT_LE(found, kFreeOnBoxedBoard);
    int peak = 0;
    ASSERT_TRUE(scene.h.runner().RunUntil(
        [&] {
            peak = std::max(peak, scene.window->chargersCount);
            return !scene.object->activeSelf();
        },
        300));
    const Specials after = Read(scene.h.Board());
    EXPECT_EQ(after.liners + after.bombs, found);
    EXPECT_LE(peak, found) << "no spark for a step without a cell";
    const Specials plain = Read(before);
    for (size_t i = 0; i < plain.cells.size(); ++i) {
        if (plain.cells[i].find("/i") != std::string::npos) {
            EXPECT_EQ(after.cells[i], plain.cells[i]) << "boxed cell " << i;
        }
    }
}

// Nothing paid: the window goes at once, with nothing shown and nothing delivered.
TEST(WindowActivateBoostersTest, AnEmptyListSwitchesTheWindowOffAtOnce) {
    BoostersScene scene;
    scene.h.Load(kOpenBoard);
    const BoardHarness::Snapshot before = scene.h.Take();
    scene.Open({});
    EXPECT_FALSE(scene.object->activeSelf());
    EXPECT_FALSE(scene.h.game().AnyWindowActive());
    scene.h.runner().Step(120);
    EXPECT_TRUE(scene.ShownIcons().empty());
    EXPECT_EQ(scene.h.Take(), before);
}

// With all three boosters the last sparks leave 1.4 s after the opening and are still flying
// when the window has faded (1.55 s): it waits for them, and goes in the frame the last one
// lands. Each spark lands once, and the moves sparks set off from their icon for the moves
// display of the layout shown.
TEST(WindowActivateBoostersTest, TheSparksLandOnceEachAndTheWindowGoesAfterTheLast) {
    BoostersScene scene;
    scene.h.Load(kOpenBoard);
    GameController& game = scene.h.game();
    game.guiMode = GUI_MODE::LANDSCAPE_NARROW;
    const int moves = game.moves;
    scene.Open({0, 1, 2});

    const auto faded = static_cast<int>((WindowActivateBoosters::kShowSeconds +
                                         WindowActivateBoosters::kChargeSeconds +
                                         WindowActivateBoosters::kFadeSeconds) *
                                        60.0);
    int frame = 0;
    int lastLanding = -1;
    int firstLanding = -1;
    int landings = 0;
    int offAt = -1;
    int seen = moves;
    Specials made = Read(scene.h.Board());
    std::vector<engine::Vector3> movesSparkEnds;
    while (frame < 300 && offAt < 0) {
        scene.h.runner().Step();
        ++frame;
        const Specials now = Read(scene.h.Board());
        const int landed =
            (game.moves - seen) + (now.liners + now.bombs) - (made.liners + made.bombs);
        if (landed > 0) {
            landings += landed;
            lastLanding = frame;
            firstLanding = firstLanding < 0 ? frame : firstLanding;
        }
        seen = game.moves;
        made = now;
        for (engine::GameObject* root : scene.h.engine().RootObjects()) {
            if (const auto* spark = root->GetComponent<FinisherCharger>(); spark && spark->active) {
                movesSparkEnds.push_back(spark->endPosition);
            }
        }
        if (!scene.object->activeSelf()) {
            offAt = frame;
        }
    }
    EXPECT_EQ(landings, 9);
    EXPECT_GT(firstLanding, static_cast<int>(WindowActivateBoosters::kShowSeconds * 60.0));
    EXPECT_GT(offAt, faded) << "the window waited for the last sparks";
    EXPECT_EQ(offAt, lastLanding);
    EXPECT_EQ(scene.window->chargersCount, 0);
    ASSERT_FALSE(movesSparkEnds.empty());
    for (const engine::Vector3& end : movesSparkEnds) {
        EXPECT_EQ(end, engine::Vector3(-4.0f, 2.5f, WindowActivateBoosters::kSparkDepth));
    }
    // Nothing more lands once the window has gone.
    scene.h.runner().Step(120);
    EXPECT_EQ(game.moves, moves + 3);
    const Specials after = Read(scene.h.Board());
    EXPECT_EQ(after.liners + after.bombs, 6);
}

// In the level scene the level pays the boosters picked before it and switches the window its
// interface built on; the extra moves reach the level's own moves display and the bombs its
// board.
TEST(WindowActivateBoostersTest, TheLevelSceneDeliversTheBoostersPaidAsItStarts) {
    testing_support::LevelSceneHarness h(960, 540);
    auto& app = *PersistenceObject::CreateObject(h.engine(), {})->GetComponent<PersistenceObject>();
    ProfileManager::instance().profile.mana = 200;
    app.boosterSelected = {true, false, true};
    // A level without tutorial tips, which would hold the boosters back until the last one.
    h.Start(
        "moves: 20\n1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
        "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n",
        13);
    GameController& game = h.game();
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.rewardWindow->activeSelf(); }, 120));
    const int moves = game.moves;
    std::vector<engine::Vector3> ends;
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            for (engine::GameObject* root : h.engine().RootObjects()) {
                if (const auto* spark = root->GetComponent<FinisherCharger>();
                    spark && spark->active) {
                    ends.push_back(spark->endPosition);
                }
            }
            return !game.rewardWindow->activeSelf();
        },
        300));
    EXPECT_EQ(game.moves, moves + 3);
    EXPECT_EQ(Read(BoardText::Print(h.board())).bombs, 3);
    ASSERT_FALSE(ends.empty());
    const engine::Vector3 display = game.movesLandscape->transform().position();
    for (const engine::Vector3& end : ends) {
        EXPECT_EQ(end, engine::Vector3(display.x, display.y, WindowActivateBoosters::kSparkDepth));
    }
    ProfileManager::instance().ClearProfile();
}

}  // namespace
