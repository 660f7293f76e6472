// The level's screen layout: portrait or landscape panels for the screen's shape, the interface
// fitted to the screen's safe area, the board scaled and centred between its bumpers, and the
// objective slots, star markers, backgrounds and monster picture placed once at the start.
#include <algorithm>

#include "board/BoardController.h"
#include "board/monster/MonstersMetadata.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level/BackgroundManager.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"
#include "level/LevelLayout.h"
#include "level/ObjectRefs.h"
#include "level/tutorial/Tutorial.h"

namespace {

// Where objects that are not in use wait: out of the camera's range.
constexpr engine::Vector3 kParked{0.0f, 0.0f, -1000.0f};
// The depth of an objective slot in its panel, in front of the panel's picture.
constexpr float kObjectiveDepth = -1.0f;
// How much wider than the screen the level-complete caption is in portrait, so that its trails
// spiral out past the corners.
constexpr float kPortraitCaptionWidth = 1.35f;
// Cover strips reach this far past the screen's edge, so no seam shows at it.
constexpr float kCoverOverhang = 0.05f;

using ObjectRefs::SetActive;
using ObjectRefs::WorldPosition;

void SetActive(const engine::Ref<engine::ui::RectTransform>& rect, bool active) {
    if (engine::ui::RectTransform* shown = rect.get()) {
        shown->gameObject().SetActive(active);
    }
}

// Anchors the rectangle between two fractions of the screen, with no offsets.
void Anchor(const engine::Ref<engine::ui::RectTransform>& rect, engine::Vector2 min,
            engine::Vector2 max) {
    if (engine::ui::RectTransform* placed = rect.get()) {
        placed->SetAnchors(min, max);
        placed->SetOffsets({}, {});
    }
}

void Place(const engine::Ref<engine::GameObject>& object, engine::Vector3 world) {
    if (engine::GameObject* placed = object.get()) {
        placed->transform().SetPosition(world);
    }
}

void Scale(const engine::Ref<engine::GameObject>& object, float x, float y) {
    if (engine::GameObject* scaled = object.get()) {
        scaled->transform().SetLocalScale({x, y, 1.0f});
    }
}

// The edges of the screen's safe area in pixels.
struct SafeEdges {
    float left, bottom, right, top;
};

// The screen as both layouts measure it: its size and its safe area in pixels.
struct ScreenMeasures {
    float width, height;
    SafeEdges safe;
};

ScreenMeasures Measure(const engine::Screen& screen) {
    const engine::Rect area = screen.safeArea();
    return {static_cast<float>(screen.width()),
            static_cast<float>(screen.height()),
            {area.x, area.y, area.x + area.width, area.y + area.height}};
}

// The cover strips hide what lies beyond the safe area: along the sides of a wide screen,
// along the top and the bottom of a tall one.
void ShowCovers(GameController& game, bool alongSides) {
    SetActive(game.safeAreaUICoverLeft, alongSides);
    SetActive(game.safeAreaUICoverRight, alongSides);
    SetActive(game.safeAreaUICoverUp, !alongSides);
    SetActive(game.safeAreaUICoverDown, !alongSides);
}

// The board's used cells and their shifts, which the layouts centre; without a board in the
// scene they lay out a plain 8 by 8 one.
struct BoardShape {
    VectorGeneric2<int> usedDims{8, 8};
    int shiftRows = 0;
    int shiftCols = 0;
};

BoardShape ShapeOfBoard() {
    const BoardController* board = BoardController::instance();
    if (board == nullptr) {
        return {};
    }
    return {board->NormalizedDims(), board->ShiftRows(), board->ShiftCols()};
}

void HandToTutorial(GameController& game, const LevelLayout::BoardPlacement& board, float left,
                    float right, float top, float bottom) {
    if (Tutorial* tutorial = game.tutorialScript.get()) {
        tutorial->PrepareOverlay(board.position.x, board.position.y, board.scale, left, right, top,
                                 bottom, game.guiMode);
    }
}

void PlaceBoard(const LevelLayout::BoardPlacement& placement) {
    if (BoardController* board = BoardController::instance()) {
        board->transform().SetPosition(placement.position);
        board->transform().SetLocalScale(placement.scale);
    }
}

void LayOutPortrait(GameController& game) {
    const engine::Camera& camera = game.engine().camera();
    const auto [width, height, safe] = Measure(game.engine().screen());

    game.guiMode = GUI_MODE::PORTRAIT;
    ShowCovers(game, false);

    const float b = safe.bottom / height;
    const float t = 1.0f - (height - safe.top) / height;
    Anchor(game.safeAreaUIContainer, {0.0f, b}, {1.0f, t});
    Anchor(game.safeAreaUICoverDown, {0.0f, -kCoverOverhang}, {1.0f, b});
    Anchor(game.safeAreaUICoverUp, {0.0f, t}, {1.0f, 1.0f + kCoverOverhang});

    const float topY = camera.ScreenToWorldPoint({0.0f, safe.top, 0.0f}).y;
    const float bottomY = camera.ScreenToWorldPoint({0.0f, safe.bottom, 0.0f}).y;
    const float h = camera.orthographicSize();
    const float aspect = width / height;
    const float f = LevelLayout::PortraitPanelFactor(aspect);
    const float worldWidth = 2.0f * h * aspect;

    Scale(game.mainPanelPortrait, f * worldWidth, f * worldWidth);
    Place(game.mainPanelPortrait, {0.0f, topY, 0.0f});
    Scale(game.powerupPanelPortrait, f * worldWidth, f * worldWidth);
    Place(game.powerupPanelPortrait, {0.0f, bottomY, 0.0f});
    SetActive(game.backgroundPortrait, true);

    Place(game.mainPanelLandscape, kParked);
    Place(game.powerupPanelLandscape, kParked);
    SetActive(game.backgroundLandscape, false);

    Scale(game.levelCompletedCaption, kPortraitCaptionWidth * worldWidth,
          kPortraitCaptionWidth * worldWidth);

    // A scene without bumpers (a board on its own, the replay) keeps its board where it is.
    if (game.portraitBumperTop.get() == nullptr || game.portraitBumperBottom.get() == nullptr) {
        return;
    }
    const BoardShape shape = ShapeOfBoard();
    const LevelLayout::BoardPlacement placement =
        LevelLayout::PortraitBoard(worldWidth, WorldPosition(game.portraitBumperTop).y,
                                   WorldPosition(game.portraitBumperBottom).y, shape.usedDims,
                                   shape.shiftRows, shape.shiftCols);
    PlaceBoard(placement);
    HandToTutorial(game, placement, -worldWidth, worldWidth, h, -h);
}

void LayOutLandscape(GameController& game) {
    const engine::Camera& camera = game.engine().camera();
    const auto [width, height, safe] = Measure(game.engine().screen());

    game.guiMode = GUI_MODE::LANDSCAPE_NARROW;
    ShowCovers(game, true);

    const float l = safe.left / width;
    const float r = 1.0f - (width - safe.right) / width;
    Anchor(game.safeAreaUIContainer, {l, 0.0f}, {r, 1.0f});
    Anchor(game.safeAreaUICoverLeft, {-kCoverOverhang, 0.0f}, {l, 1.0f});
    Anchor(game.safeAreaUICoverRight, {r, 0.0f}, {1.0f + kCoverOverhang, 1.0f});

    const float leftX = camera.ScreenToWorldPoint({safe.left, 0.0f, 0.0f}).x;
    const float rightX = camera.ScreenToWorldPoint({safe.right, 0.0f, 0.0f}).x;
    const float h = camera.orthographicSize();
    const float g = LevelLayout::LandscapePanelFactor(width / height);

    Scale(game.mainPanelLandscape, 2.0f * h, 2.0f * h);
    Scale(game.mainPanelContainerLandscape, g, g);
    Place(game.mainPanelLandscape, {leftX, h, 0.0f});
    Scale(game.powerupPanelLandscape, 2.0f * h, 2.0f * h);
    Scale(game.powerupPanelContainerLandscape, g, g);
    Place(game.powerupPanelLandscape, {rightX, -h, 0.0f});
    SetActive(game.backgroundLandscape, true);

    Place(game.mainPanelPortrait, kParked);
    Place(game.powerupPanelPortrait, kParked);
    SetActive(game.backgroundPortrait, false);

    Scale(game.levelCompletedCaption, rightX - leftX, rightX - leftX);

    if (game.landscapeBumperLeft.get() == nullptr || game.landscapeBumperRight.get() == nullptr) {
        return;
    }
    const BoardShape shape = ShapeOfBoard();
    const LevelLayout::BoardPlacement placement = LevelLayout::LandscapeBoard(
        h, WorldPosition(game.landscapeBumperLeft).x, WorldPosition(game.landscapeBumperRight).x,
        shape.usedDims, shape.shiftRows, shape.shiftCols);
    PlaceBoard(placement);
    HandToTutorial(game, placement, camera.ScreenToWorldPoint({0.0f, 0.0f, 0.0f}).x,
                   camera.ScreenToWorldPoint({width, 0.0f, 0.0f}).x, h, -h);
}

// The objective slot's holder: the slot widget is moved through its parent.
engine::Transform* SlotHolder(const engine::Ref<engine::GameObject>& widget) {
    engine::GameObject* slot = widget.get();
    return slot != nullptr ? slot->transform().parent() : nullptr;
}

void PlaceSlot(const engine::Ref<engine::GameObject>& widget, engine::Vector3 local) {
    if (engine::Transform* holder = SlotHolder(widget)) {
        holder->SetLocalPosition(local);
    }
}

// How far slot `i` of the `n` in use stands from the middle of its area, `length` long, in the
// area's own order: a lone slot at the middle, two a sixth of the length to either side of it,
// three a third apart.
float SlotOffset(int i, int n, float length) {
    if (n == 1) {
        return 0.0f;
    }
    const float step = n == 3 ? length / 3.0f : length / 6.0f;
    const float steps = n == 3 ? static_cast<float>(i - 1) : (i == 0 ? -1.0f : 1.0f);
    return steps * step;
}

// Where a star stands along its bar, `length` long about `centre`: `share` of the length from
// the bar's start.
float AlongBar(float centre, float length, float share) {
    return centre + share * length - 0.5f * length;
}

// The share of the points bar at which a star's threshold lies; a level without a last
// threshold puts every star at the bar's end rather than nowhere.
float StarShare(const std::array<int, 3>& stars, size_t i) {
    if (stars[2] <= 0) {
        return 1.0f;
    }
    return static_cast<float>(stars[i]) / static_cast<float>(stars[2]);
}

void DestroyIfLoaded(engine::Engine& engine, engine::Ref<engine::GameObject>& background) {
    if (engine::GameObject* loaded = background.get()) {
        engine.Destroy(loaded);
    }
    background = nullptr;
}

// Puts a background under the background layer, filling it.
void Fit(engine::GameObject* background) {
    if (background == nullptr) {
        return;
    }
    background->transform().SetLocalScale(1.0f);
    background->transform().SetLocalPosition({});
    if (auto* rect = background->GetComponent<engine::ui::RectTransform>()) {
        rect->SetOffsets({}, {});
    }
}

}  // namespace

void GameController::Resize() {
    const engine::Screen& screen = engine().screen();
    lastScreenSize = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    if (screen.width() < screen.height()) {
        LayOutPortrait(*this);
    } else {
        LayOutLandscape(*this);
    }
}

bool GameController::CheckScreenResolutionChange() {
    const engine::Screen& screen = engine().screen();
    if (static_cast<float>(screen.width()) != lastScreenSize.x ||
        static_cast<float>(screen.height()) != lastScreenSize.y) {
        Resize();
        return true;
    }
    return false;
}

void GameController::PositionObjectives() {
    const int n = objectivesState[2].id > 0 ? 3 : objectivesState[1].id > 0 ? 2 : 1;
    if (const engine::GameObject* area = objectivesAreaLandscape.get()) {
        const engine::Vector3 at = area->transform().localPosition();
        const float hL = area->transform().localScale().y;
        for (int i = 0; i < 3; ++i) {
            // Top to bottom: slot 0 highest.
            PlaceSlot(objectivesLandscape[static_cast<size_t>(i)],
                      i >= n ? kParked
                             : engine::Vector3{at.x, at.y - SlotOffset(i, n, hL), kObjectiveDepth});
        }
    }
    if (const engine::GameObject* area = objectivesAreaPortrait.get()) {
        const engine::Vector3 at = area->transform().localPosition();
        const float wP = area->transform().localScale().x;
        for (int i = 0; i < 3; ++i) {
            // Left to right: slot 0 leftmost.
            PlaceSlot(objectivesPortrait[static_cast<size_t>(i)],
                      i >= n ? kParked
                             : engine::Vector3{at.x + SlotOffset(i, n, wP), at.y, kObjectiveDepth});
        }
    }
}

void GameController::PositionStars() {
    for (size_t i = 0; i < 3; ++i) {
        const float q = StarShare(stars, i);
        if (const engine::GameObject* area = starsAreaLandscape.get()) {
            if (engine::Transform* holder = SlotHolder(starsLandscape[i])) {
                engine::Vector3 local = holder->localPosition();
                local.y = AlongBar(area->transform().localPosition().y,
                                   area->transform().localScale().y, q);
                holder->SetLocalPosition(local);
            }
        }
        if (const engine::GameObject* area = starsAreaPortrait.get()) {
            if (engine::Transform* holder = SlotHolder(starsPortrait[i])) {
                engine::Vector3 local = holder->localPosition();
                local.x = AlongBar(area->transform().localPosition().x,
                                   area->transform().localScale().x, q);
                holder->SetLocalPosition(local);
            }
        }
    }
}

void GameController::LoadBackground() {
    engine::Engine& e = engine();
    engine::GameObject* layer = canvasBackground.get();
    engine::Transform* parent = layer != nullptr ? &layer->transform() : nullptr;
    // A second load replaces the first rather than stacking two pictures.
    DestroyIfLoaded(e, backgroundLandscape);
    DestroyIfLoaded(e, backgroundPortrait);
    engine::GameObject* landscape = BackgroundManager::LoadBackgroundLandscape(levelNumber, parent);
    Fit(landscape);
    backgroundLandscape = landscape;
    engine::GameObject* portrait = BackgroundManager::LoadBackgroundPortrait(levelNumber, parent);
    Fit(portrait);
    backgroundPortrait = portrait;
}

void GameController::UnloadBackground() {
    engine::GameObject* layer = canvasBackground.get();
    if (layer == nullptr) {
        return;
    }
    for (engine::Transform* child : layer->transform().children()) {
        engine().Destroy(&child->gameObject());
    }
}

void GameController::LoadMonsterSprite(const LevelDefinition& level) {
    if (!level.haveMonster) {
        return;
    }
    // An avatar key outside the table leaves the monster without a picture.
    monsterSprite = MonstersMetadata::AvatarSprite(level.monsterParams[6]).value_or("");
}
