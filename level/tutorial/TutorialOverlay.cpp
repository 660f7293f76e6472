/*
 * Darkens the view round what a tutorial tip points at, and runs the tip's fade, its moving hand
 * and its balloon. The Add and Set calls only store content in the fields; Show turns it into
 * pieces through Make and sets the target dAlpha to 1, and Hide sets it back to 0. Update moves
 * alpha towards that target frame by frame, passes it to the sprites in renderers, drives the
 * hand, and calls Reset once both values are 0. Pieces and hand are laid from the edges, x0, y0
 * and tileSize that Prepare stores, so Prepare has to come before Show.
 */
#include "level/tutorial/TutorialOverlay.h"

#include <algorithm>
#include <cmath>

#include "app/PersistenceObject.h"
#include "board/BoardController.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/tutorial/BalloonLabel.h"

namespace {

using engine::Vector3;
using ObjectRefs::SetActive;

// A full fade takes 25 sixtieths of a second, the hand's way 40, and it rests 300 ms at its
// end before it starts again.
constexpr float kFadeStep = 0.04f;
constexpr float kHandTravelStep = 0.025f;
constexpr int kHandPauseMs = 300;
// The rows and columns of the open cells' box start from these.
constexpr int kNoMinimum = 999999;

// A widget is measured by the centre of its rectangle, other objects by their transform. A null
// anchor yields a default Vector3, so the circle is still built.
Vector3 AnchorPosition(const engine::GameObject* anchor) {
    if (anchor == nullptr) {
        return {};
    }
    if (const auto* rect = anchor->GetComponent<engine::ui::RectTransform>()) {
        return rect->worldCenter();
    }
    return anchor->transform().position();
}

// ShowBalloon writes before it switches the balloon on, so the label has to be found while its
// parents are still inactive.
void WriteBalloon(const engine::Ref<engine::GameObject>& holder, const std::string& text) {
    engine::GameObject* object = holder.get();
    if (object == nullptr) {
        return;
    }
    if (auto* label = object->GetComponentInChildren<BalloonLabel>(true)) {
        label->Write(text);
    }
}

// Clears all pictures first, so the guide of an earlier tip cannot stay beside the new one. Values
// count from 1: value 3 lights index 2, and a value outside 1 to N leaves the balloon without a
// guide.
template <size_t N>
void ShowGuide(const std::array<engine::Ref<engine::GameObject>, N>& guides, AVATAR_TYPE guide) {
    for (const auto& picture : guides) {
        SetActive(picture, false);
    }
    const int index = static_cast<int>(guide) - 1;
    if (index >= 0 && index < static_cast<int>(N)) {
        SetActive(guides[static_cast<size_t>(index)], true);
    }
}

}  // namespace

// --- Content -------------------------------------------------------------------------------------

void TutorialOverlay::Prepare(float boardX, float boardY, float boardScale, float leftEdge,
                              float rightEdge, float topEdge, float bottomEdge, GUI_MODE mode) {
    const BoardController* board = BoardController::instance();
    const float boardDim = static_cast<float>(board != nullptr ? board->boardDim : 8);
    tileSize = boardScale;
    // x0 and y0 are the board's top left corner, with rows counted downwards. A board of 8 cells
    // of size 1 centred on (0, 0) gives x0 = -4 and y0 = 4.
    x0 = boardX - boardDim * boardScale * 0.5f;
    y0 = boardY + boardDim * boardScale * 0.5f;
    // Comes last because it may rebuild the shown tip at once, and that build reads the corner and
    // tile size set above.
    Prepare(leftEdge, rightEdge, topEdge, bottomEdge, mode);
}

// Leaves x0, y0 and tileSize as they were, so a tip with cells or a hand uses the last board
// geometry given.
void TutorialOverlay::Prepare(float leftEdge, float rightEdge, float topEdge, float bottomEdge,
                              GUI_MODE mode) {
    left = leftEdge;
    right = rightEdge;
    top = topEdge;
    bottom = bottomEdge;
    guiMode = mode;
    PlaceBalloons();
    // A tip on screen is laid again for the new screen at once.
    if (showed) {
        if (engine::GameObject* built = container.get()) {
            engine().Destroy(built);
        }
        // MakePiece appends to renderers, so the list is emptied along with the old pieces.
        // handPer is kept: a moving hand carries on at the same progress between its newly
        // computed ends.
        container = nullptr;
        renderers.clear();
        Make();
    }
}

void TutorialOverlay::AddElement(int r, int c) {
    elements.emplace_back(r, c);
}

void TutorialOverlay::AddHand(int r1, int c1, int r2, int c2, float rotation) {
    handR1 = r1;
    handC1 = c1;
    handR2 = r2;
    handC2 = c2;
    handRotation = rotation;
    showHand = true;
    lerpHand = true;
}

void TutorialOverlay::AddHand(int r1, int c1, float rotation) {
    handR1 = r1;
    handC1 = c1;
    // Placeholders for a standing hand: PlaceHand reads the end cell only when lerpHand is set.
    handR2 = -1;
    handC2 = -1;
    handRotation = rotation;
    showHand = true;
    lerpHand = false;
}

void TutorialOverlay::AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                                engine::GameObject* positionReferencePortrait) {
    showCircle = true;
    circleScale = scale;
    circlePositionReference[0] = positionReferenceLandscape;
    circlePositionReference[1] = positionReferencePortrait;
}

// The function is called at each build, so a layout change asks it again. While it is set it takes
// precedence over the reference objects, and its z replaces circleScale.
void TutorialOverlay::AddCircle(CirclePositionFunc func) {
    showCircle = true;
    circlePositionFunc = std::move(func);
}

// An empty text means a tip without a balloon: Show opens none and Hide plays no clip. Reset does
// not clear the text, so it holds until the next AddText.
void TutorialOverlay::AddText(std::string balloonText, DIRECTION direction) {
    text = std::move(balloonText);
    textDirection = direction;
}

// --- Show and hide -------------------------------------------------------------------------------

void TutorialOverlay::Show() {
    // The pieces must exist before ApplyAlpha below, which makes them transparent for the start of
    // the fade. Make replaces the container reference without destroying what it held, which is
    // why the previous tip has to be closed first.
    Make();
    alpha = 0.0f;
    dAlpha = 1.0f;
    handPer = {0.0f, 0.0f};
    ApplyAlpha();
    if (!text.empty()) {
        ShowBalloon();
    }
    showed = true;
}

void TutorialOverlay::ShowBalloon() {
    const AVATAR_TYPE guide =
        avatar == AVATAR_TYPE::AUTO ? GuideForLevel(CurrentLevelNumber()) : avatar;
    // Every direction but UP uses the bottom balloon. Hide makes the same test, and the two must
    // agree or the wrong balloon would play its leaving clip.
    if (textDirection != DIRECTION::UP) {
        WriteBalloon(textDownText, text);
        SetActive(textDown, true);
        SetActive(tapAnywhereDown, showAnywhere);
        ShowGuide(avatarsDown, guide);
    } else {
        WriteBalloon(textUpText, text);
        SetActive(textUp, true);
        SetActive(tapAnywhereUp, showAnywhere);
        ShowGuide(avatarsUp, guide);
    }
}

void TutorialOverlay::Hide() {
    // Only the target changes here; the pieces and the balloon stay until Update has brought alpha
    // down to 0 and calls Reset.
    dAlpha = 0.0f;
    if (text.empty()) {
        return;
    }
    const bool down = textDirection != DIRECTION::UP;
    engine::GameObject* balloon = down ? textDown.get() : textUp.get();
    if (balloon == nullptr) {
        return;
    }
    if (auto* clips = balloon->GetComponent<engine::Animation>()) {
        clips->Play(down ? kTextDownBackClip : kTextUpBackClip);
    }
}

// --- Frame ---------------------------------------------------------------------------------------

void TutorialOverlay::Update() {
    // The exact comparisons in this method need UpdatePer to land on its target value, not merely
    // near it.
    if (alpha != dAlpha) {
        alpha = Library::UpdatePer(alpha, dAlpha, kFadeStep);
        ApplyAlpha();
    }
    // This also holds on every idle frame, so cells, circle or hand added on one frame are gone
    // after the next Update unless Show has been called by then. Testing dAlpha as well spares a
    // tip that has been shown but is still at alpha 0.
    if (alpha == 0.0f && dAlpha == 0.0f) {
        Reset();
    }
    if (alpha == 0.0f || !showHand) {
        return;
    }
    // The hand comes once the darkening is whole, and goes as soon as the tip starts to leave.
    if (alpha == 1.0f && !handActive) {
        handActive = true;
        SetActive(hand, true);
    }
    if (dAlpha == 0.0f && handActive) {
        // With showHand cleared, the early return above takes the remaining frames of the fade.
        showHand = false;
        handActive = false;
        SetActive(hand, false);
    }
    if (!lerpHand) {
        return;
    }
    // Progress runs from the first step of the fade-in, before the hand is visible: after 25 fade
    // steps it stands at 25 * 0.025 = 0.625.
    handPer[0] = Library::UpdatePer(handPer[0], 1.0f, kHandTravelStep);
    if (handPer[0] == 1.0f) {
        // The second value is the rest at the end cell and moves only while the first is full: 300
        // ms is 18 frames at 60 a second. Both then return to 0 together and the way starts again.
        handPer[1] =
            Library::UpdatePer(handPer[1], 1.0f, Library::TimeToPerStep(kHandPauseMs, 60.0f));
        if (handPer[1] == 1.0f) {
            handPer = {0.0f, 0.0f};
        }
    }
    // Eased by the sine of the progress taken as radians: the hand stops about 84% of the way
    // to the end cell's centre, which leaves that chip in sight, and jumps back.
    if (engine::GameObject* picture = hand.get()) {
        const float f = std::sin(handPer[0]);
        picture->transform().SetPosition(handStartPosition +
                                         (handEndPosition - handStartPosition) * f);
    }
}

// Repeated on idle frames, so each step must bear being done twice. The text, the guide and the
// tap-anywhere flag are left as they are for the next content to replace.
void TutorialOverlay::Reset() {
    if (engine::GameObject* built = container.get()) {
        engine().Destroy(built);
    }
    container = nullptr;
    renderers.clear();
    elements.clear();
    showCircle = false;
    circlePositionReference = {};
    circlePositionFunc = nullptr;
    showed = false;
    SetActive(textUp, false);
    SetActive(textDown, false);
    // A tip ended before it was fully shown never showed its hand, and never took it back:
    // the next tip's content says whether it has one.
    if (showHand && !handActive) {
        showHand = false;
    }
}

void TutorialOverlay::ApplyAlpha() {
    for (const auto& piece : renderers) {
        // The references are tracked, so a sprite destroyed in the meantime is skipped.
        if (engine::SpriteRenderer* sprite = piece.get()) {
            sprite->SetAlpha(alpha);
        }
    }
}

// --- Geometry ------------------------------------------------------------------------------------

Vector3 TutorialOverlay::CellCentre(int r, int c, float z) const {
    // With x0 = -4, y0 = 4 and tiles of 1, cell (2, 3) has its centre at (-0.5, 1.5). Rows and
    // columns outside the board work too, which MakeCutOut needs for the ring round cells at the
    // edge.
    return {x0 + tileSize * 0.5f + tileSize * static_cast<float>(c),
            y0 - tileSize * 0.5f - tileSize * static_cast<float>(r), z};
}

AVATAR_TYPE TutorialOverlay::GuideForLevel(int levelNumber) {
    // Past the table's last key a level keeps the last guide rather than finding none.
    return GuidePictures::ForLevel(levelNumber)
        .value_or(Constans::tutorialAvatars.entries().back().value);
}

int TutorialOverlay::CurrentLevelNumber() {
    // The level scene may play a level of its own choosing (a developer's scene); the level
    // controller knows the one on the board.
    if (const GameController* game = GameController::instance()) {
        return game->levelNumber;
    }
    const PersistenceObject* app = PersistenceObject::instance();
    return app != nullptr ? app->levelNumber : 0;
}

void TutorialOverlay::PlaceBalloons() {
    const engine::Camera& camera = engine().camera();
    const float view = std::min(right - left, camera.viewSize().x);
    // Shrinks but does not enlarge. A balloon 5.6 wide in a view of 5 gets 0.96 * 5 / 5.6, about
    // 0.86; in a view of 7 the quotient is 1.2 and is cut to 1. A width of zero on either side
    // gives full scale.
    const float fit = balloonSize.x > 0.0f && view > 0.0f
                          ? std::min(1.0f, kBalloonRoom * view / balloonSize.x)
                          : 1.0f;
    const float x = camera.position().x;
    // Distance from the view's edge to the balloon's centre; the margin shrinks with the balloon.
    const float half = 0.5f * balloonSize.y * fit + balloonMargin * fit;
    if (engine::GameObject* up = balloonUpHolder.get()) {
        up->transform().SetPosition({x, top - half, kBalloonDepth});
        up->transform().SetLocalScale({fit, fit, 1.0f});
    }
    if (engine::GameObject* down = balloonDownHolder.get()) {
        down->transform().SetPosition({x, bottom + half, kBalloonDepth});
        down->transform().SetLocalScale({fit, fit, 1.0f});
    }
}

// --- Building the pieces -------------------------------------------------------------------------

void TutorialOverlay::Make() {
    engine::GameObject* built = engine().CreateObject("Pieces", &transform());
    // Set before any piece is made, since MakePiece builds nothing without a container. A circle
    // wins over open cells, and with neither the whole view goes dark.
    container = built;
    if (showHand) {
        PlaceHand();
    }
    if (showCircle) {
        MakeCircle();
    } else if (elements.empty()) {
        MakeFull();
    } else {
        MakeCutOut();
    }
}

void TutorialOverlay::PlaceHand() {
    handStartPosition = CellCentre(handR1, handC1, kHandDepth);
    if (lerpHand) {
        handEndPosition = CellCentre(handR2, handC2, kHandDepth);
    }
    if (engine::GameObject* picture = hand.get()) {
        picture->transform().SetLocalScale({tileSize, tileSize, 1.0f});
        // Negated, so handRotation counts in the opposite sense to the transform's own rotation.
        picture->transform().SetLocalRotation(-handRotation);
        picture->transform().SetPosition(handStartPosition);
    }
}

void TutorialOverlay::MakeFull() {
    MakePiece(overlayTemplate, {0.5f * (left + right), 0.5f * (top + bottom), kPieceDepth},
              {right - left, top - bottom, 1.0f}, 0.0f);
}

void TutorialOverlay::MakeCircle() {
    float x = 0.0f;
    float y = 0.0f;
    if (circlePositionFunc) {
        const Vector3 placed = circlePositionFunc();
        x = placed.x;
        y = placed.y;
        // Stored in the field, so it also overrides a scale given through ForceCircleScale.
        circleScale = placed.z;
    } else {
        const size_t anchor = guiMode == GUI_MODE::LANDSCAPE_NARROW ? 0 : 1;
        const Vector3 at = AnchorPosition(circlePositionReference[anchor].get());
        x = at.x;
        y = at.y;
    }
    const float s = circleScale;
    MakePiece(overlayCircleTemplate, {x, y, kPieceDepth}, {s, s, 1.0f}, 0.0f);
    // The circle's piece covers a square of side s, and plain pieces fill the view round it. With
    // s = 2 at (1, 0) the square runs from 0 to 2 across and from -1 to 1 in height.
    MakeAround({x - 0.5f * s, x + 0.5f * s, y - 0.5f * s, y + 0.5f * s});
}

// Needs at least one open cell, which Make checks. The loops go one cell beyond the cells' box to
// make room for the border pieces: cells (2, 3) and (2, 4) give rows 1 to 3 and columns 2 to 5, so
// 12 places less 2 open ones.
void TutorialOverlay::MakeCutOut() {
    int minR = kNoMinimum;
    int minC = kNoMinimum;
    int maxR = 0;
    int maxC = 0;
    for (const OverlayElement& e : elements) {
        minR = std::min(minR, e.r);
        maxR = std::max(maxR, e.r);
        minC = std::min(minC, e.c);
        maxC = std::max(maxC, e.c);
    }
    for (int r = minR - 1; r <= maxR + 1; ++r) {
        for (int c = minC - 1; c <= maxC + 1; ++c) {
            if (OverlayPieces::IsOpen(r, c, elements)) {
                continue;
            }
            const OverlayPieces::Choice choice = OverlayPieces::ForCell(r, c, elements);
            MakePiece(TemplateOf(choice.piece), CellCentre(r, c, kPieceDepth),
                      {tileSize, tileSize, tileSize}, choice.rotation);
        }
    }
    // The outer edges of that ring, hence + 2 on the far sides: with x0 = -4, y0 = 4 and tiles of
    // 1, the example's box runs from -2 to 2 across and from 0 to 3 in height.
    MakeAround({x0 + tileSize * static_cast<float>(minC - 1),
                x0 + tileSize * static_cast<float>(maxC + 2),
                y0 - tileSize * static_cast<float>(maxR + 2),
                y0 - tileSize * static_cast<float>(minR - 1)});
}

void TutorialOverlay::MakeAround(const OverlayPieces::Box& inner) {
    for (const OverlayPieces::Box& box : OverlayPieces::Around(inner, {left, right, bottom, top})) {
        MakePiece(overlayTemplate, {box.centreX(), box.centreY(), kPieceDepth},
                  {box.width(), box.height(), 1.0f}, 0.0f);
    }
}

engine::GameObject* TutorialOverlay::MakePiece(const std::string& templateName, Vector3 position,
                                               Vector3 scale, float rotation) {
    engine::GameObject* built = container.get();
    if (built == nullptr) {
        return nullptr;
    }
    engine::GameObject* piece = engine().Instantiate(templateName, position, &built->transform());
    if (piece == nullptr) {
        return nullptr;
    }
    piece->transform().SetLocalScale(scale);
    piece->transform().SetLocalRotation(rotation);
    // Only a renderer on the piece itself is collected for the fade; a sprite on a child object
    // would keep its own alpha.
    if (auto* sprite = piece->GetComponent<engine::SpriteRenderer>()) {
        renderers.emplace_back(sprite);
    }
    return piece;
}

const std::string& TutorialOverlay::TemplateOf(OverlayPieces::Piece piece) const {
    using OverlayPieces::Piece;
    switch (piece) {
        case Piece::I:
            return overlayITemplate;
        case Piece::II:
            return overlayIITemplate;
        case Piece::L:
            return overlayLTemplate;
        case Piece::C:
            return overlayCTemplate;
        case Piece::O:
            return overlayOTemplate;
        case Piece::Corner1:
            return overlayCorner1Template;
        // Plain leaves the switch for the shared return below.
        case Piece::Plain:
            break;
    }
    return overlayTemplate;
}
