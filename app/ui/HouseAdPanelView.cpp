/*
 * Builds the ad's panel once and then redraws it from the ad's controls every frame. The view
 * keeps no time of its own: Refresh asks the controls for the countdown's text and whether closing
 * is allowed, and a press on the close button goes back to the same controls. Once `controls` is
 * null, both corner pieces are hidden and a press does nothing.
 */
#include "app/ui/HouseAdPanelView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/HouseAdControls.h"

namespace {

namespace ui = engine::ui;

constexpr float kCornerSize = 150.0f;
// The square is 150 wide and its centre lies 110 in from each edge, so it covers 35 to 185 from
// the corner.
constexpr float kCornerInset = 110.0f;  // from the safe area's upper right corner to the centre
constexpr float kBadgeBorder = 24.0f;

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

// A square in the upper right corner of the safe area, clear of notches.
ui::RectTransform* CornerWidget(engine::Engine& engine, const std::string& name,
                                engine::Transform& parent) {
    // The outer area follows the safe area and the square is placed inside it, so the inset counts
    // from the safe corner and not from the screen's.
    ui::RectTransform* area = Widget(engine, name + "Area", parent);
    area->Stretch();
    area->SetFitsSafeArea(true);
    ui::RectTransform* corner = Widget(engine, name, area->transform());
    corner->Place({1.0f, 1.0f}, {kCornerSize, kCornerSize}, {-kCornerInset, -kCornerInset});
    return corner;
}

}  // namespace

HouseAdPanelView* HouseAdPanelView::CreateObject(engine::Engine& engine,
                                                 services::ads::HouseAdControls& controls) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject("HouseAdPanel");
    engine.KeepAcrossScenes(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* view = root->AddComponent<HouseAdPanelView>();
    view->controls = &controls;

    ui::RectTransform* backdrop = Widget(engine, "Backdrop", root->transform());
    backdrop->Stretch();
    // This image keeps its raycast target, and it is what stops presses meant for the game. The
    // poster over it lets the pointer through.
    auto* black = backdrop->gameObject().AddComponent<ui::Image>();
    black->SetSprite("UI/White");
    black->SetColor({0.0f, 0.0f, 0.0f, 1.0f});

    ui::RectTransform* poster = Widget(engine, "Poster", backdrop->transform());
    poster->Stretch();
    auto* posterImage = poster->gameObject().AddComponent<ui::Image>();
    posterImage->SetSprite("UI/HouseAdBackground");
    // The poster is shown whole, and where its shape differs from the screen's the black shows at
    // the sides.
    posterImage->SetPreserveAspect(true);
    posterImage->SetRaycastTarget(false);

    // The badge and the close button hang under the root after the backdrop, so they draw over the
    // poster. They share one place, which works because Refresh never shows both.
    ui::RectTransform* badge = CornerWidget(engine, "Countdown", root->transform());
    auto* badgeImage = badge->gameObject().AddComponent<ui::Image>();
    badgeImage->SetSprite("UI/Notice");
    badgeImage->SetType(ui::Image::Type::Sliced);
    badgeImage->SetBorder({kBadgeBorder, kBadgeBorder, kBadgeBorder, kBadgeBorder});
    badgeImage->SetRaycastTarget(false);
    ui::RectTransform* seconds = Widget(engine, "Seconds", badge->transform());
    seconds->Stretch();
    auto* secondsText = seconds->gameObject().AddComponent<ui::Text>();
    secondsText->SetFontSize(72);
    secondsText->SetRaycastTarget(false);
    view->countdown = &badge->gameObject();
    view->countdownText = secondsText;

    ui::RectTransform* close = CornerWidget(engine, "Close", root->transform());
    close->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonClose");
    auto* button = close->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add([view] { view->CloseClicked(); }, view);
    view->closeButton = &close->gameObject();

    // Both corner pieces are switched on as built, so this sets them right before the first frame
    // instead of waiting for Update.
    view->Refresh();
    return view;
}

void HouseAdPanelView::Refresh() {
    const services::ads::HouseAdControls* shown = controls;
    // Without controls the text is empty and closing is off, so the conditions below hide both
    // pieces.
    const std::string left = shown ? shown->CountdownText() : std::string();
    const bool closable = shown != nullptr && shown->CloseAvailable();
    if (ui::Text* text = countdownText.get()) {
        text->SetText(left);
    }
    if (engine::GameObject* badge = countdown.get()) {
        // Closing wins over the countdown: with text left and closing not yet allowed the badge
        // shows, and once closing is allowed only the button does, even if some text remains.
        badge->SetActive(!left.empty() && !closable);
    }
    if (engine::GameObject* close = closeButton.get()) {
        close->SetActive(closable);
    }
}

void HouseAdPanelView::CloseClicked() {
    // The button may still be pressed after Hide has cleared the controls, in the frame before the
    // panel goes.
    if (controls != nullptr) {
        controls->ClosePressed();
    }
}
