#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "level/tutorial/GuidePictures.h"
#include "level/tutorial/OverlayElement.h"
#include "level/tutorial/OverlayPieces.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

// What a tutorial tip puts on screen: the whole view darkened but for the board cells the tip
// points at (or a circle round a widget), a hand showing the swap, and a balloon at the top or
// the bottom of the screen where a guide speaks, with a mark when a tap anywhere goes on. The
// darkening is made of dark pieces laid in the world, which fade in and out together.
//
// It lives in the world, in front of everything the level draws there (the board, the panels
// with the objectives and the powerup buttons, the flying tokens and the captions), so what it
// circles is darkened round about; the hand and the balloons are nearer still. The level's
// interface (its windows, the curtain) is drawn over the world and so over the tip too.
//
// A caller sets the content (open cells, hand, circle, text, guide, marker) and calls Show;
// once the tip's end has come it calls Hide, and it waits for Closed before the next content.
class TutorialOverlay : public engine::Behaviour {
public:
    // The circle's centre (x, y) and its size (z) in world units.
    using CirclePositionFunc = std::function<engine::Vector3()>;

    // Depths: the darkening with its circle, the hand one unit nearer.
    static constexpr float kPieceDepth = -95.0f;
    static constexpr float kHandDepth = -96.0f;
    // The balloons stand nearer than the hand, and take at most this share of the view's
    // width.
    static constexpr float kBalloonDepth = -97.0f;
    static constexpr float kBalloonRoom = 0.96f;
    // The clips the balloons play as they leave.
    static inline const std::string kTextUpBackClip = "tutorialTipUpBack";
    static inline const std::string kTextDownBackClip = "tutorialTipDownBack";

    // --- Templates and scene objects (set by the scene) ---------------------------------
    std::string overlayTemplate;
    std::string overlayOTemplate;
    std::string overlayCTemplate;
    std::string overlayLTemplate;
    std::string overlayITemplate;
    std::string overlayIITemplate;
    std::string overlayCorner1Template;
    std::string overlayCircleTemplate;
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> textUp;
    engine::Ref<engine::GameObject> textDown;
    engine::Ref<engine::GameObject> textUpText;
    engine::Ref<engine::GameObject> textDownText;
    engine::Ref<engine::GameObject> tapAnywhereUp;
    engine::Ref<engine::GameObject> tapAnywhereDown;
    // By AVATAR_TYPE - 1.
    std::array<engine::Ref<engine::GameObject>, GuidePictures::kCount> avatarsUp;
    std::array<engine::Ref<engine::GameObject>, GuidePictures::kCount> avatarsDown;
    // Where the balloons stand: the overlay keeps them at the top and the bottom edge of the
    // view (the balloons play their clips inside these holders).
    engine::Ref<engine::GameObject> balloonUpHolder;
    engine::Ref<engine::GameObject> balloonDownHolder;
    // A balloon's size at full scale and its gap from the view's edge, in world units; a view
    // narrower than the balloon shrinks it.
    engine::Vector2 balloonSize{5.6f, 2.0f};
    float balloonMargin = 0.1f;

    // --- State --------------------------------------------------------------------------
    float x0 = 0.0f;
    float y0 = 0.0f;
    float tileSize = 1.0f;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    std::vector<OverlayElement> elements;
    engine::Ref<engine::GameObject> container;
    GUI_MODE guiMode = GUI_MODE::PORTRAIT;
    float alpha = 0.0f;
    float dAlpha = 0.0f;
    bool showHand = false;
    bool handActive = false;
    AVATAR_TYPE avatar = AVATAR_TYPE::AUTO;
    bool lerpHand = false;
    int handR1 = 0;
    int handC1 = 0;
    int handR2 = 0;
    int handC2 = 0;
    engine::Vector3 handStartPosition;
    engine::Vector3 handEndPosition;
    float handRotation = 0.0f;
    std::array<float, 2> handPer{};
    bool showCircle = false;
    float circleScale = 1.0f;
    std::array<engine::Ref<engine::GameObject>, 2> circlePositionReference;
    CirclePositionFunc circlePositionFunc;
    DIRECTION textDirection = DIRECTION::UP;
    std::string text;
    bool showAnywhere = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    bool showed = false;

    // --- Operations -----------------------------------------------------------------------
    // The board's centre and tile size and the visible world edges, after a layout change;
    // a tip on screen is built again for them.
    void Prepare(float boardX, float boardY, float boardScale, float leftEdge, float rightEdge,
                 float topEdge, float bottomEdge, GUI_MODE mode);
    // The same without a board (the map's tutorial).
    void Prepare(float leftEdge, float rightEdge, float topEdge, float bottomEdge, GUI_MODE mode);
    void AddElement(int r, int c);
    // A hand moving from (r1, c1) to (r2, c2), or standing on (r1, c1).
    void AddHand(int r1, int c1, int r2, int c2, float rotation);
    void AddHand(int r1, int c1, float rotation);
    // A circle on the anchor of the current layout (0 landscape, 1 portrait), or where the
    // callback says.
    void AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                   engine::GameObject* positionReferencePortrait);
    void AddCircle(CirclePositionFunc func);
    void AddText(std::string balloonText, DIRECTION direction);
    void SetAvatar(AVATAR_TYPE guide) { avatar = guide; }
    void SetAnywhereText(bool flag) { showAnywhere = flag; }
    void ForceCircleScale(float scale) { circleScale = scale; }
    // Builds the pieces and starts the fade-in.
    void Show();
    // Starts the fade-out.
    void Hide();
    // Faded out: nothing of a tip is on screen.
    bool Closed() const { return alpha == 0.0f; }
    float Alpha() const { return alpha; }

    // The world centre of cell (r, c) for the geometry last prepared.
    engine::Vector3 CellCentre(int r, int c, float z) const;
    // The guide a balloon shows on a level when it is left to pick (AUTO): the one stored
    // under the smallest key of the guides' table not below the level, and past the table's
    // last key the last one.
    static AVATAR_TYPE GuideForLevel(int levelNumber);

protected:
    void Update() override;

private:
    // The level on the board, for the guide picked by level.
    static int CurrentLevelNumber();
    void Make();
    void PlaceHand();
    void MakeFull();
    void MakeCircle();
    void MakeCutOut();
    void MakeAround(const OverlayPieces::Box& inner);
    engine::GameObject* MakePiece(const std::string& templateName, engine::Vector3 position,
                                  engine::Vector3 scale, float rotation);
    const std::string& TemplateOf(OverlayPieces::Piece piece) const;
    void ApplyAlpha();
    void ShowBalloon();
    void PlaceBalloons();
    void Reset();
};
