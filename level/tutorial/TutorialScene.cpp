/*
 * Builds the tutorial's object tree in code and wires it to the overlay. Build registers the
 * templates of the dark pieces, creates the root with its overlay and driver, then the hand and a
 * balloon for each side, and stores the parts in the overlay's fields. The hand, the balloons,
 * their guides and their tap marks start switched off, and the overlay turns them on through those
 * fields. The overlay makes its pieces by template name, so the names it is given must be the
 * registered ones.
 */
#include "level/tutorial/TutorialScene.h"

#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/LevelSceneParts.h"
#include "level/ScaleClip.h"
#include "level/tutorial/BalloonLabel.h"
#include "level/tutorial/GuidePictures.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialOverlay.h"

namespace TutorialScene {

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector3;

// Nearer the viewer within a balloon: the bubble, then its guide, then its words and mark.
constexpr float kGuideDepth = -0.1f;
constexpr float kWritingDepth = -0.2f;
// Where the fingertip lies in the hand's picture, from its centre, in pictures.
constexpr engine::Vector2 kFingertip{-0.22f, 0.40f};

// Points at the name constants instead of copying them; they last as long as the program, so the
// pointers stay valid.
struct PieceArt {
    const std::string* name;
    const char* sprite;
};

const std::array<PieceArt, 8>& Pieces() {
    static const std::array<PieceArt, 8> pieces = {{
        {&kOverlayTemplate, "Tutorial/overlay"},
        {&kOverlayOTemplate, "Tutorial/overlay_o"},
        {&kOverlayCTemplate, "Tutorial/overlay_c"},
        {&kOverlayLTemplate, "Tutorial/overlay_l"},
        {&kOverlayITemplate, "Tutorial/overlay_i"},
        {&kOverlayIITemplate, "Tutorial/overlay_ii"},
        {&kOverlayCorner1Template, "Tutorial/overlay_corner1"},
        {&kOverlayCircleTemplate, "Tutorial/overlay_circle"},
    }};
    return pieces;
}

// The balloon pops up as it comes and shrinks away as it goes.
std::shared_ptr<const engine::AnimationClip> Arrive(const char* name) {
    // The keys pair a time in seconds with a scale: past full size at 0.2, settled at 0.3.
    return ScaleClip(name, 0.3f, {{0.0f, 0.0f}, {0.2f, 1.08f}, {0.3f, 1.0f}});
}

std::shared_ptr<const engine::AnimationClip> Leave(const std::string& name) {
    // At 0.35 s this is shorter than a full fade-out of 25 sixtieths, about 0.42 s, so the balloon
    // has shrunk to nothing before the overlay's Reset switches it off.
    return ScaleClip(name, 0.35f, {{0.0f, 1.0f}, {0.1f, 1.08f}, {0.35f, 0.0f}});
}

// The tap-anywhere mark beats gently while it waits.
std::shared_ptr<const engine::AnimationClip> Beat() {
    // One clip serves both balloons. Its first and last scales are equal, so it repeats without a
    // jump.
    static const auto clip =
        ScaleClip("tapAnywhereBeat", 1.0f, {{0.0f, 1.0f}, {0.5f, 1.15f}, {1.0f, 1.0f}}, true);
    return clip;
}

// Plain pointers handed from Balloon to Build. The holder and the balloon are separate objects
// because the overlay places and scales the holder while the clips scale the balloon; on one
// object each would overwrite the other's scale.
struct BalloonParts {
    GameObject* holder = nullptr;
    GameObject* balloon = nullptr;
    GameObject* writing = nullptr;
    GameObject* tapMark = nullptr;
    std::array<GameObject*, GuidePictures::kCount> guides{};
};

// The top balloon has its guide on the left, looking right into it; the bottom one is the
// same mirrored.
BalloonParts Balloon(Engine& engine, GameObject& root, DIRECTION side) {
    const bool up = side == DIRECTION::UP;
    // The sign of the guide's side: -1 puts it on the left in the top balloon, 1 on the right in
    // the bottom one. Every horizontal offset below is built from it.
    const float toGuide = up ? -1.0f : 1.0f;
    BalloonParts parts;
    parts.holder = LevelScene::Object(engine, root.transform(), up ? "BalloonUp" : "BalloonDown");
    parts.balloon =
        LevelScene::Object(engine, parts.holder->transform(), up ? "TextUp" : "TextDown");
    // The overlay does not start the arriving clip itself and relies on automatic play when it
    // activates the balloon. The leaving clip is played by name, so it takes the overlay's own
    // constant.
    LevelScene::Clips(*parts.balloon, {Arrive(up ? "tutorialTipUp" : "tutorialTipDown"),
                                       Leave(up ? TutorialOverlay::kTextUpBackClip
                                                : TutorialOverlay::kTextDownBackClip)})
        ->SetPlayAutomatically(true);
    // For the top balloon the bubble is centred on 0.65 and spans -1.5 to 2.8, while the guide
    // spans -2.8 to -1.0. Together they fill the 5.6 of kBalloonSize, and the guide overlaps the
    // bubble by 0.5, so it needs the nearer depth.
    const float bubbleX = -toGuide * kBubbleOffset;
    LevelScene::Picture(engine, parts.balloon->transform(), "Bubble",
                        up ? "Tutorial/balloon_up" : "Tutorial/balloon_down", kBubbleSize,
                        {bubbleX, 0.0f, 0.0f});
    for (int i = 0; i < GuidePictures::kCount; ++i) {
        // Index 0 holds the guide with value 1, the same shift by which the overlay's ShowGuide
        // looks a picture up.
        const auto guide = static_cast<AVATAR_TYPE>(i + 1);
        engine::SpriteRenderer* picture = LevelScene::Picture(
            engine, parts.balloon->transform(), std::string(GuidePictures::Name(guide)),
            GuidePictures::Sprite(guide, side), {kGuideSize, kGuideSize},
            {toGuide * kGuideOffset, 0.0f, kGuideDepth});
        picture->gameObject().SetActive(false);
        parts.guides[static_cast<size_t>(i)] = &picture->gameObject();
    }
    parts.writing = LevelScene::Object(engine, parts.balloon->transform(), "Text",
                                       {bubbleX, 0.0f, kWritingDepth});
    engine::TextLabel* words =
        LevelScene::Words(engine, parts.writing->transform(), "Label", "", 0.3f, LevelScene::kInk);
    auto* fitted = words->gameObject().AddComponent<BalloonLabel>();
    // Smaller than the bubble, which leaves 0.4 free on the left and right and 0.2 above and
    // below.
    fitted->area = kWritingArea;
    // The mark sits in the bubble's lower corner away from the guide.
    const float markX = bubbleX - toGuide * (0.5f * kBubbleSize.x - 0.5f * kTapMarkSize - 0.15f);
    // In the top balloon markX is 0.65 + 2.15 - 0.275 - 0.15 = 2.375, so the mark ends 0.15 short
    // of the bubble's right edge. Its height is -0.95 + 0.275 + 0.08 = -0.595.
    engine::SpriteRenderer* mark = LevelScene::Picture(
        engine, parts.balloon->transform(), "TapAnywhere",
        up ? "Tutorial/tap_anywhere_up" : "Tutorial/tap_anywhere_down",
        {kTapMarkSize, kTapMarkSize},
        {markX, -0.5f * kBubbleSize.y + 0.5f * kTapMarkSize + 0.08f, kWritingDepth});
    LevelScene::PlayOnAppear(mark->gameObject(), Beat());
    parts.tapMark = &mark->gameObject();
    // Off on its own account, not just through its parent, so that the balloon can appear without
    // the mark.
    parts.tapMark->SetActive(false);
    parts.balloon->SetActive(false);
    return parts;
}

// Sizes are in cells, since the overlay scales the hand by the tile size. The fingertip lies at
// (-0.308, 0.56) in a picture 1.4 large, so the picture is shifted by (0.308, -0.56) to bring it
// onto the hand's origin.
GameObject* Hand(Engine& engine, GameObject& root) {
    GameObject* hand = LevelScene::Object(engine, root.transform(), "Hand",
                                          {0.0f, 0.0f, TutorialOverlay::kHandDepth});
    // The fingertip is on the hand's own point, which the overlay puts on a cell's centre and
    // turns the hand about.
    LevelScene::Picture(engine, hand->transform(), "Picture", "Tutorial/hand",
                        {kHandSize, kHandSize},
                        {-kFingertip.x * kHandSize, -kFingertip.y * kHandSize, 0.0f});
    hand->SetActive(false);
    return hand;
}

}  // namespace

void RegisterTemplates(Engine& engine) {
    for (const PieceArt& art : Pieces()) {
        // A name that is already taken keeps its first registration, so several scenes can call
        // this.
        if (engine.templates().Has(*art.name)) {
            continue;
        }
        const std::string name = *art.name;
        const std::string sprite = art.sprite;
        // Runs later, when the overlay instantiates a piece, so it keeps its own copies of both
        // strings.
        engine.templates().Register(name, [name, sprite](Engine& e) {
            GameObject* piece = e.CreateObject(name);
            // The picture goes on the piece itself, where the overlay looks for the renderer it
            // fades. At a size of 1 by 1, the scale the overlay sets is the piece's size in world
            // units.
            LevelScene::PictureOn(*piece, sprite, {1.0f, 1.0f});
            return piece;
        });
    }
}

GameObject* Build(Engine& engine) {
    RegisterTemplates(engine);
    // Stays open until the function returns, so all objects are created and wired within it.
    Engine::BuildScope scope(engine);
    GameObject* root = engine.CreateObject("Tutorial");
    auto* overlay = root->AddComponent<TutorialOverlay>();
    root->AddComponent<Tutorial>();
    overlay->overlayTemplate = kOverlayTemplate;
    overlay->overlayOTemplate = kOverlayOTemplate;
    overlay->overlayCTemplate = kOverlayCTemplate;
    overlay->overlayLTemplate = kOverlayLTemplate;
    overlay->overlayITemplate = kOverlayITemplate;
    overlay->overlayIITemplate = kOverlayIITemplate;
    overlay->overlayCorner1Template = kOverlayCorner1Template;
    overlay->overlayCircleTemplate = kOverlayCircleTemplate;
    overlay->balloonSize = kBalloonSize;
    overlay->hand = Hand(engine, *root);
    const BalloonParts up = Balloon(engine, *root, DIRECTION::UP);
    const BalloonParts down = Balloon(engine, *root, DIRECTION::DOWN);
    overlay->balloonUpHolder = up.holder;
    overlay->textUp = up.balloon;
    overlay->textUpText = up.writing;
    overlay->tapAnywhereUp = up.tapMark;
    overlay->balloonDownHolder = down.holder;
    overlay->textDown = down.balloon;
    overlay->textDownText = down.writing;
    overlay->tapAnywhereDown = down.tapMark;
    for (size_t i = 0; i < up.guides.size(); ++i) {
        // Both sides are filled by the same index, so a guide has the same place in either array.
        overlay->avatarsUp[i] = up.guides[i];
        overlay->avatarsDown[i] = down.guides[i];
    }
    // The overlay's view edges are still zero here: its Prepare has to run before the first tip is
    // shown.
    return root;
}

}  // namespace TutorialScene
