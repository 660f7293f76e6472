// The tutorial's overlay as it lays its pieces: which piece covers which cell, turned which
// way, the rectangles round them, the hand, the fades and the balloons with their guides.
#include "level/tutorial/TutorialOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "level/tutorial/BalloonLabel.h"
#include "level/tutorial/OverlayPieces.h"
#include "level/tutorial/TutorialScene.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using engine::Vector3;
using OverlayPieces::Box;
using OverlayPieces::Choice;
using OverlayPieces::Piece;

// A laid piece as the world has it.
struct Laid {
    std::string name;
    Vector3 at;
    Vector3 scale;
    float rotation = 0.0f;

    Box footprint() const {
        const float w = 0.5f * std::abs(scale.x);
        const float h = 0.5f * std::abs(scale.y);
        return {at.x - w, at.x + w, at.y - h, at.y + h};
    }
};

// The overlay on its own (no board: a board of 8, one unit a cell, centred on the origin, so
// cell (r, c) has its centre at (c - 3.5, 3.5 - r)) over a view from -5 to 5 both ways.
struct Overlay {
    Overlay() {
        overlay = TutorialScene::Build(runner.engine())->GetComponent<TutorialOverlay>();
        overlay->Prepare(0.0f, 0.0f, 1.0f, kView.left, kView.right, kView.top, kView.bottom,
                         GUI_MODE::PORTRAIT);
    }
    std::vector<Laid> Pieces() const {
        std::vector<Laid> laid;
        const engine::GameObject* built = overlay->container.get();
        if (built == nullptr) {
            return laid;
        }
        for (const engine::Transform* child : built->transform().children()) {
            laid.push_back({child->gameObject().name(), child->position(), child->localScale(),
                            child->localRotation()});
        }
        return laid;
    }
    bool HandShown() const { return overlay->hand->activeSelf(); }

    static constexpr Box kView{-5.0f, 5.0f, -5.0f, 5.0f};
    engine::HeadlessRunner runner;
    TutorialOverlay* overlay = nullptr;
};

Vector3 Centre(int r, int c) {
    return {static_cast<float>(c) - 3.5f, 3.5f - static_cast<float>(r), -95.0f};
}

float Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The pieces cover the view but for `open`, each once: none overlaps another, none reaches
// past the view, and together they are as large as the view less the open area.
void ExpectTiling(const std::vector<Laid>& pieces, float open) {
    float area = 0.0f;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Box a = pieces[i].footprint();
        area += a.width() * a.height();
        EXPECT_GE(a.left, Overlay::kView.left - 1e-4f) << pieces[i].name << " " << i;
        EXPECT_LE(a.right, Overlay::kView.right + 1e-4f) << pieces[i].name << " " << i;
        EXPECT_GE(a.bottom, Overlay::kView.bottom - 1e-4f) << pieces[i].name << " " << i;
        EXPECT_LE(a.top, Overlay::kView.top + 1e-4f) << pieces[i].name << " " << i;
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_LT(Overlap(a, pieces[j].footprint()), 1e-4f) << i << " and " << j;
        }
    }
    const Box view = Overlay::kView;
    EXPECT_NEAR(area, view.width() * view.height() - open, 1e-3f);
}

// Every row of the piece table: the open side neighbours decide, and only without one does an
// open diagonal make a corner (the one listed last when there are several).
TEST(TutorialOverlayTest, ThePieceOfACellFollowsItsOpenNeighbours) {
    struct Case {
        std::vector<OverlayElement> open;
        Choice choice;
    };
    const OverlayElement u{4, 5}, d{6, 5}, l{5, 4}, r{5, 6};
    const OverlayElement ul{4, 4}, ur{4, 6}, dl{6, 4}, dr{6, 6};
    const Case cases[] = {
        {{}, {Piece::Plain, 0.0f}},
        {{u}, {Piece::I, 0.0f}},
        {{r, dl}, {Piece::I, -90.0f}},
        {{d}, {Piece::I, -180.0f}},
        {{l, ur}, {Piece::I, -270.0f}},
        {{u, d}, {Piece::II, 0.0f}},
        {{l, r}, {Piece::II, -90.0f}},
        {{u, l, ul}, {Piece::L, 0.0f}},
        {{u, r}, {Piece::L, -90.0f}},
        {{d, r}, {Piece::L, -180.0f}},
        {{d, l}, {Piece::L, -270.0f}},
        {{u, d, l}, {Piece::C, 0.0f}},
        {{u, l, r}, {Piece::C, -90.0f}},
        {{u, d, r}, {Piece::C, -180.0f}},
        {{d, l, r, dr}, {Piece::C, -270.0f}},
        {{u, d, l, r}, {Piece::O, 0.0f}},
        {{ul}, {Piece::Corner1, 0.0f}},
        {{ur}, {Piece::Corner1, -90.0f}},
        {{dr}, {Piece::Corner1, -180.0f}},
        {{dl}, {Piece::Corner1, -270.0f}},
        {{dl, ul, ur}, {Piece::Corner1, -90.0f}},
        {{ur, dr, ul}, {Piece::Corner1, 0.0f}},
        {{{5, 7}, {3, 5}, {7, 7}}, {Piece::Plain, 0.0f}},
    };
    for (const Case& c : cases) {
        std::string open;
        for (const OverlayElement& e : c.open) {
            open += "(" + std::to_string(e.r) + "," + std::to_string(e.c) + ")";
        }
        SCOPED_TRACE(open);
        const Choice got = OverlayPieces::ForCell(5, 5, c.open);
        EXPECT_EQ(got.piece, c.choice.piece);
        EXPECT_EQ(got.rotation, c.choice.rotation);
    }
}

// One open cell: its eight neighbours framed clockwise from the top left by the corner at
// -180, the side at -180, the corner at -270, the side at -270, the corner at 0, the side at
// 0, the corner at -90 and the side at -90, laid row by row; then the eight rectangles round
// the 3 x 3 box, which with them cover the whole view but for the open cell.
TEST(TutorialOverlayTest, OneOpenCellIsFramedByItsNeighboursAndEightRectangles) {
    Overlay o;
    o.overlay->AddElement(3, 3);
    o.overlay->Show();
    const std::vector<Laid> pieces = o.Pieces();
    ASSERT_EQ(pieces.size(), 16u);
    struct Expected {
        const std::string* name;
        int r, c;
        float rotation;
    };
    const Expected frame[] = {
        {&TutorialScene::kOverlayCorner1Template, 2, 2, -180.0f},
        {&TutorialScene::kOverlayITemplate, 2, 3, -180.0f},
        {&TutorialScene::kOverlayCorner1Template, 2, 4, -270.0f},
        {&TutorialScene::kOverlayITemplate, 3, 2, -90.0f},
        {&TutorialScene::kOverlayITemplate, 3, 4, -270.0f},
        {&TutorialScene::kOverlayCorner1Template, 4, 2, -90.0f},
        {&TutorialScene::kOverlayITemplate, 4, 3, 0.0f},
        {&TutorialScene::kOverlayCorner1Template, 4, 4, 0.0f},
    };
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i].name, *frame[i].name);
        EXPECT_EQ(pieces[i].at, Centre(frame[i].r, frame[i].c));
        EXPECT_EQ(pieces[i].scale, (Vector3{1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(pieces[i].rotation, frame[i].rotation);
    }
    // Round the box from x -2 to 1 and y -1 to 2: top left, top middle, top right, bottom
    // left, bottom middle, bottom right, middle left, middle right.
    const Box around[] = {{-5, -2, 2, 5},  {-2, 1, 2, 5},  {1, 5, 2, 5},    {-5, -2, -5, -1},
                          {-2, 1, -5, -1}, {1, 5, -5, -1}, {-5, -2, -1, 2}, {1, 5, -1, 2}};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("rectangle " + std::to_string(i + 1));
        const Laid& piece = pieces[8 + i];
        EXPECT_EQ(piece.name, TutorialScene::kOverlayTemplate);
        EXPECT_EQ(piece.footprint(), around[i]);
        EXPECT_EQ(piece.at.z, -95.0f);
        EXPECT_EQ(piece.rotation, 0.0f);
    }
    ExpectTiling(pieces, 1.0f);
}

// Whatever the open cells, their box grown by a cell and the rectangles round it cover the
// view but for them, without overlap; cells touching none get the plain square. A circle wins
// over open cells and sits in its own eight rectangles; no cells and no circle darken the view
// with one rectangle.
TEST(TutorialOverlayTest, ThePiecesTileTheViewButForWhatIsOpen) {
    struct Case {
        const char* what;
        std::vector<OverlayElement> open;
        size_t pieces;
    };
    const Case cases[] = {
        {"level 1's first tip", {{4, 2}, {5, 1}, {5, 2}, {5, 3}}, 5 * 4 - 4 + 8},
        {"a block", {{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 4 * 4 - 4 + 8},
        {"two apart", {{2, 1}, {2, 5}}, 3 * 7 - 2 + 8},
        {"a column", {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}, 7 * 3 - 5 + 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overlay o;
        for (const OverlayElement& e : c.open) {
            o.overlay->AddElement(e.r, e.c);
        }
        o.overlay->Show();
        const std::vector<Laid> pieces = o.Pieces();
        EXPECT_EQ(pieces.size(), c.pieces);
        ExpectTiling(pieces, static_cast<float>(c.open.size()));
    }
    {
        SCOPED_TRACE("two apart: the cell between them touches neither");
        Overlay o;
        o.overlay->AddElement(2, 1);
        o.overlay->AddElement(2, 5);
        o.overlay->Show();
        const std::vector<Laid> pieces = o.Pieces();
        const auto middle = std::find_if(pieces.begin(), pieces.end(),
                                         [](const Laid& p) { return p.at == Centre(1, 3); });
        ASSERT_NE(middle, pieces.end());
        EXPECT_EQ(middle->name, TutorialScene::kOverlayTemplate);
    }
    {
        SCOPED_TRACE("a circle");
        Overlay o;
        engine::GameObject* anchor = o.runner.engine().CreateObject("Slot");
        anchor->transform().SetPosition({0.5f, 3.0f, -1.0f});
        o.overlay->AddElement(3, 3);
        o.overlay->AddCircle(2.0f, nullptr, anchor);
        o.overlay->Show();
        const std::vector<Laid> pieces = o.Pieces();
        ASSERT_EQ(pieces.size(), 9u);
        EXPECT_EQ(pieces[0].name, TutorialScene::kOverlayCircleTemplate);
        EXPECT_EQ(pieces[0].at, (Vector3{0.5f, 3.0f, -95.0f}));
        EXPECT_EQ(pieces[0].footprint(), (Box{-0.5f, 1.5f, 2.0f, 4.0f}));
        ExpectTiling(pieces, 0.0f);
    }
    {
        SCOPED_TRACE("nothing open");
        Overlay o;
        o.overlay->Show();
        const std::vector<Laid> pieces = o.Pieces();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].footprint(), Overlay::kView);
    }
}

// The darkening fades in over 25 frames and out again; the hand shows on exactly the frame it
// is fully visible and goes on the first frame after Hide. Once faded out the overlay is
// idle: no pieces, no open cells, no balloon.
TEST(TutorialOverlayTest, TheHandShowsOnlyWhileTheTipIsFullyVisible) {
    Overlay o;
    TutorialOverlay& overlay = *o.overlay;
    overlay.AddElement(4, 2);
    overlay.AddElement(5, 2);
    overlay.AddHand(4, 2, 5, 2, 30.0f);
    overlay.AddText("Swap these tiles", DIRECTION::UP);
    overlay.Show();
    for (const auto& piece : overlay.renderers) {
        EXPECT_EQ(piece->color().a, 0.0f);
    }
    EXPECT_TRUE(overlay.textUp->activeSelf());
    int frames = 0;
    while (overlay.Alpha() < 1.0f && frames < 60) {
        EXPECT_FALSE(o.HandShown()) << "alpha " << overlay.Alpha();
        o.runner.Step();
        ++frames;
    }
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 26);
    EXPECT_TRUE(o.HandShown()) << "on the frame the darkening became whole";
    EXPECT_EQ(overlay.hand->transform().localRotation(), -30.0f);
    const Vector3 start = Centre(4, 2);
    const Vector3 end = Centre(5, 2);
    for (int i = 0; i < 80; ++i) {
        o.runner.Step();
        const Vector3 at = overlay.hand->transform().position();
        EXPECT_EQ(at.x, start.x);
        EXPECT_LE(start.y - at.y, std::sin(1.0f) * (start.y - end.y) + 1e-5f);
        EXPECT_GE(start.y - at.y, 0.0f);
        EXPECT_EQ(at.z, -96.0f);
    }
    overlay.Hide();
    EXPECT_TRUE(o.HandShown()) << "until the next frame";
    o.runner.Step();
    EXPECT_FALSE(o.HandShown());
    EXPECT_FALSE(overlay.Closed());
    ASSERT_TRUE(o.runner.RunUntil([&] { return overlay.Closed(); }, 30));
    o.runner.Step();
    EXPECT_TRUE(o.Pieces().empty());
    EXPECT_TRUE(overlay.elements.empty());
    EXPECT_FALSE(overlay.showed);
    EXPECT_FALSE(overlay.textUp->activeSelf());
}

// A standing hand stays on its cell's centre; a tip without a balloon text shows none, and
// plays no clip as it goes.
TEST(TutorialOverlayTest, AStandingHandStaysOnItsCell) {
    Overlay o;
    TutorialOverlay& overlay = *o.overlay;
    overlay.AddHand(3, 6, 90.0f);
    overlay.Show();
    EXPECT_FALSE(overlay.textUp->activeSelf());
    EXPECT_FALSE(overlay.textDown->activeSelf());
    for (int i = 0; i < 100; ++i) {
        o.runner.Step();
        EXPECT_EQ(overlay.hand->transform().position(), (Vector3{2.5f, 0.5f, -96.0f}));
    }
    EXPECT_TRUE(o.HandShown());
    EXPECT_EQ(overlay.hand->transform().localRotation(), -90.0f);
    EXPECT_EQ(overlay.hand->transform().localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

// A new layout while a tip shows lays it again at once for the new board, its pieces at their
// templates' own colour until the next fade step.
TEST(TutorialOverlayTest, ANewLayoutLaysTheTipAgain) {
    Overlay o;
    TutorialOverlay& overlay = *o.overlay;
    overlay.AddElement(0, 0);
    overlay.Show();
    ASSERT_TRUE(o.runner.RunUntil([&] { return overlay.Alpha() == 1.0f; }, 30));
    overlay.Prepare(1.0f, 0.0f, 0.5f, -4.0f, 4.0f, 5.0f, -5.0f, GUI_MODE::LANDSCAPE_NARROW);
    o.runner.Step();
    const std::vector<Laid> pieces = o.Pieces();
    ASSERT_EQ(pieces.size(), 8u + 8u);
    // Cell (-1, 0) of a board of 8 half-unit cells centred on (1, 0).
    EXPECT_EQ(pieces[1].at, (Vector3{-0.75f, 2.25f, -95.0f}));
    EXPECT_EQ(pieces[1].scale, (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(pieces.back().footprint().right, 4.0f);
    for (const auto& piece : overlay.renderers) {
        EXPECT_EQ(piece->color().a, 1.0f);
    }
}

// The guide a balloon shows when the level picks it: the one under the smallest key of the
// guides' table not below the level, and past the last key the last one.
TEST(TutorialOverlayTest, TheGuideIsPickedByLevel) {
    struct Case {
        int level;
        AVATAR_TYPE guide;
    };
    for (const Case c :
         {Case{1, AVATAR_TYPE::FAIRY}, Case{16, AVATAR_TYPE::FAIRY}, Case{17, AVATAR_TYPE::GNOME},
          Case{34, AVATAR_TYPE::GNOME}, Case{35, AVATAR_TYPE::DWARF}, Case{999, AVATAR_TYPE::GNOME},
          Case{1000, AVATAR_TYPE::GNOME}}) {
        EXPECT_EQ(TutorialOverlay::GuideForLevel(c.level), c.guide) << c.level;
    }
    // In the level scene, through its balloons.
    struct Shown {
        int level;
        DIRECTION side;
        AVATAR_TYPE avatar;
        AVATAR_TYPE guide;
    };
    for (const Shown s : {Shown{16, DIRECTION::UP, AVATAR_TYPE::AUTO, AVATAR_TYPE::FAIRY},
                          Shown{17, DIRECTION::DOWN, AVATAR_TYPE::AUTO, AVATAR_TYPE::GNOME},
                          Shown{17, DIRECTION::UP, AVATAR_TYPE::SCOUT, AVATAR_TYPE::SCOUT}}) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        // The level's own tips, should it have any, stay away.
        testing_support::LevelSceneHarness scene(540, 960, [&] {
            ProfileManager::instance().profile.lockTutorialForLevels = {s.level};
        });
        scene.Start("1 2 3\n2 3 1\n3 1 2\n", s.level);
        auto& overlay = *scene.game().tutorial->GetComponent<TutorialOverlay>();
        overlay.AddText("Hello", s.side);
        overlay.SetAvatar(s.avatar);
        overlay.SetAnywhereText(true);
        overlay.Show();
        const bool up = s.side == DIRECTION::UP;
        EXPECT_EQ(overlay.textUp->activeSelf(), up);
        EXPECT_EQ(overlay.textDown->activeSelf(), !up);
        const auto& guides = up ? overlay.avatarsUp : overlay.avatarsDown;
        for (size_t i = 0; i < guides.size(); ++i) {
            EXPECT_EQ(guides[i]->activeSelf(), static_cast<int>(i) + 1 == static_cast<int>(s.guide))
                << i;
        }
        EXPECT_TRUE((up ? overlay.tapAnywhereUp : overlay.tapAnywhereDown)->activeSelf());
        const auto* label = (up ? overlay.textUpText : overlay.textDownText)
                                ->GetComponentInChildren<engine::TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Hello");
    }
}

// A balloon's text in lines of whole words, letters counted rather than bytes.
TEST(TutorialOverlayTest, BalloonTextBreaksBetweenWords) {
    struct Case {
        const char* text;
        size_t letters;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {}},
        {"Thieves!", 4, {"Thieves!"}},
        {"Swap these tiles to match", 10, {"Swap these", "tiles to", "match"}},
        {"you’ll have to wait", 11, {"you’ll have", "to wait"}},
        {"  two   spaces ", 20, {"two spaces"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalloonLabel::Wrap(c.text, c.letters), c.lines) << c.text;
    }
}

}  // namespace
