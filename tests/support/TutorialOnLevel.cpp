/*
 * Joins a tutorial scene to a level controller and makes two kinds of tip for it. JoinTutorial
 * stores the object and its script in the controller, then gives the overlay the board's place and
 * scale and the edges of the camera's view. It returns the tutorial, to which a test adds its
 * tips.
 */
#include "tests/support/TutorialOnLevel.h"

#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialOverlay.h"
#include "level/tutorial/TutorialScene.h"

namespace testing_support {

Tutorial& JoinTutorial(engine::Engine& engine, GameController& game) {
    engine::GameObject* object = TutorialScene::Build(engine);
    game.tutorial = object;
    game.tutorialScript = object->GetComponent<Tutorial>();
    Tutorial& tutorial = *game.tutorialScript;
    const engine::Camera& camera = engine.camera();
    // A view 10 wide and 16 high around (0, 0) gives the edges -5, 5, 8 and -8, passed as left,
    // right, top and bottom.
    const engine::Vector2 half = camera.viewSize() * 0.5f;
    const engine::Vector3 eye = camera.position();
    // With no board there is no geometry to hand over, and the tutorial is returned without
    // PrepareOverlay.
    if (const BoardController* board = BoardController::instance()) {
        const engine::Vector3 at = board->transform().position();
        tutorial.PrepareOverlay(at.x, at.y, board->transform().localScale().x, eye.x - half.x,
                                eye.x + half.x, eye.y + half.y, eye.y - half.y, game.guiMode);
    }
    return tutorial;
}

TutorialOverlay& OverlayOf(const Tutorial& tutorial) {
    return *tutorial.overlay;
}

TutorialTip SwapTip(int id, const std::vector<int>& cells) {
    TutorialTip tip(id);
    tip.AddEnabledTiles(cells);
    tip.AddOverlayElement(cells);
    // Four entries are read, so cells must hold two pairs: {0, 1, 1, 1} moves the hand between
    // (0,1) and (1,1).
    tip.AddHand(cells[0], cells[1], cells[2], cells[3], 0.0f);
    tip.AddText("Swap these", DIRECTION::UP);
    tip.AddHideCondition(HIDE_CONDITION::MAKE_MATCH, 0);
    return tip;
}

TutorialTip TapTip(int id) {
    TutorialTip tip(id);
    tip.AddText("Look", DIRECTION::DOWN);
    tip.ShowAnywhereText();
    tip.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
    return tip;
}

}  // namespace testing_support
