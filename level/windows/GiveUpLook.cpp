/*
 * Builds the window for quitting a level, with two pages in one place: the life at stake and the
 * mission's loss. The life page is left active and the mission page comes switched off, so the
 * life page is the one showing until the window changes it.
 */
#include "level/windows/GiveUpLook.h"

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/windows/EndWindowPieces.h"
#include "level/windows/WindowGiveUp.h"

namespace GiveUpLook {

WindowGiveUp* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    engine::ui::RectTransform* root = LivesLook::Widget(engine, parent, "WindowGiveUp");
    auto* window = root->gameObject().AddComponent<WindowGiveUp>();
    engine::ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), kPanelSize, "Quit level");
    // This must follow WindowPanel, since it looks up the background and title made there.
    EndWindowPieces::DarkenedParts(*window, *panel);
    LivesLook::CloseButton(
        engine, *panel, [window] { window->BackToGameClicked(); }, window);

    engine::ui::RectTransform* life = EndWindowPieces::Page(engine, *panel, "Life");
    // Offsets are from the page's middle: the heart covers 130 down to -40 and the line -60 to
    // -150, inside the page's 165 each way.
    EndWindowPieces::Heart(engine, life->transform(), "-1", {0.0f, 45.0f});
    EndWindowPieces::Line(engine, life->transform(), "Line", "You will lose a life!",
                          {0.0f, -105.0f});
    window->livePanel = &life->gameObject();
    EndWindowPieces::MissionPage(engine, *window, *panel);

    EndWindowPieces::WordsButton(
        engine, *panel, "Quit", "UI/ButtonRed", "Quit", EndWindowPieces::kButtonSize, kQuitY,
        [window] { window->QuitLevelClicked(); }, window);
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace GiveUpLook
