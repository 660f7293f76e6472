/*
 * Assembles the game-over window from the lives windows' panel and the end windows' heart, line
 * and button. The component is added to the root before the parts, because the button's callback
 * copies its pointer.
 */
#include "level/windows/GameOverLook.h"

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/windows/EndWindowPieces.h"
#include "level/windows/WindowGameOver.h"

namespace GameOverLook {

WindowGameOver* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    engine::ui::RectTransform* root = LivesLook::Widget(engine, parent, "WindowGameOver");
    auto* window = root->gameObject().AddComponent<WindowGameOver>();
    engine::ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), kPanelSize, "No more moves");
    // Heart and Line measure from the panel's middle, so half the height turns a depth below the
    // top into an offset: 290 - 190 = 100 up, and 290 - 330 = -40 for the line.
    EndWindowPieces::Heart(engine, panel->transform(), "-1", {0.0f, kPanelSize.y / 2.0f - 190.0f});
    EndWindowPieces::Line(engine, panel->transform(), "Line", "No swap on the board makes a line",
                          {0.0f, kPanelSize.y / 2.0f - 330.0f});
    EndWindowPieces::WordsButton(
        engine, *panel, "Continue", "UI/ButtonGreen", "Continue", EndWindowPieces::kButtonSize,
        kContinueY, [window] { window->ContinueClicked(); }, window);
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace GameOverLook
