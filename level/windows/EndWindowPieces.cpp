/*
 * Makes the shared parts of the level's end windows from the LivesLook widgets, pictures, labels
 * and buttons. Below and At are the two ways of placing a part, from the panel's top edge or from
 * the parent's middle, and the larger pieces are built on them or on anchors that follow the
 * parent's size. DarkenedParts and MissionPage also write into the LossAversionWindow they are
 * given, so the window component must exist before they are called. The panel must be built by
 * then too, as they search it or add to it.
 */
#include "level/windows/EndWindowPieces.h"

#include <utility>

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/windows/LossAversionWindow.h"
#include "meta/missions/MissionArt.h"

namespace EndWindowPieces {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

constexpr Vector2 kHeartSize{170.0f, 170.0f};
// The mission page: the icon on the left, the value on a pill under it, the warning beside.
constexpr Vector2 kMissionIconSize{190.0f, 190.0f};
// On the 820 by 330 page the icon covers -360 to -170 across and the warning -125 to 375, a gap of
// 45. The icon's lower edge is at -60 and the pill's upper edge at -80, so the pill clears it by
// 20.
constexpr Vector2 kMissionIconAt{-265.0f, 35.0f};
constexpr Vector2 kValueSize{190.0f, 70.0f};
constexpr Vector2 kValueAt{-265.0f, -115.0f};
constexpr Vector2 kWarningSize{500.0f, 320.0f};
constexpr Vector2 kWarningAt{125.0f, 0.0f};
constexpr int kWarningFont = 38;

}  // namespace

// The offset is passed on unchanged, so a place inside the panel needs a negative y. A page 330
// high at -225 reaches from 60 to 390 below the top edge.
ui::RectTransform* Below(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                         Vector2 size, float y) {
    ui::RectTransform* rect = LivesLook::Widget(engine, panel.transform(), name);
    rect->Place({0.5f, 1.0f}, size, {0.0f, y});
    return rect;
}

// Here a positive y goes up from the middle, unlike the usual negative offsets of Below.
ui::RectTransform* At(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                      Vector2 size, Vector2 at) {
    ui::RectTransform* rect = LivesLook::Widget(engine, parent, name);
    rect->Place({0.5f, 0.5f}, size, at);
    return rect;
}

// Pages of one panel share the same rectangle, so two that are active together would overlap.
ui::RectTransform* Page(engine::Engine& engine, ui::RectTransform& panel, const std::string& name) {
    return Below(engine, panel, name, kPageSize, kPageY);
}

// The text is localized here, so callers pass the untranslated words. The box takes the page's
// width, 820, whatever the width of the parent.
ui::Text* Line(engine::Engine& engine, engine::Transform& parent, const std::string& name,
               const std::string& text, Vector2 at, int size) {
    ui::RectTransform* line = At(engine, parent, name, {kPageSize.x, 90.0f}, at);
    return LivesLook::Label(engine, line->transform(), "Text", LivesLook::Localized(text), size,
                            LivesLook::kInk);
}

ui::RectTransform* WordsButton(engine::Engine& engine, ui::RectTransform& panel,
                               const std::string& name, const std::string& sprite,
                               const std::string& words, Vector2 size, float y,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button =
        LivesLook::PressButton(engine, panel.transform(), name, sprite, std::move(onClick), owner);
    button->Place({0.5f, 1.0f}, size, {0.0f, y});
    ui::RectTransform* area = LivesLook::Widget(engine, button->transform(), "Words");
    // The words keep clear of the button's rim: on a 400 by 130 button their box is 352 by 104.
    // The zero size delta below makes the box match the anchors exactly.
    area->SetAnchors({0.06f, 0.1f}, {0.94f, 0.9f});
    area->SetSizeDelta({});
    LivesLook::Label(engine, area->transform(), "Text",
                     "<b>" + LivesLook::Localized(words) + "</b>", 52, engine::Color::White());
    return button;
}

ui::Text* CoinPrice(engine::Engine& engine, engine::Transform& parent) {
    ui::RectTransform* coin = LivesLook::Widget(engine, parent, "Coin");
    // Both parts are shares of the parent, so the price scales with the button it is put on. In a
    // parent 240 wide the coin's box takes 86.4 and the number the remaining 153.6.
    coin->SetAnchors({0.0f, 0.12f}, {0.36f, 0.88f});
    coin->SetSizeDelta({});
    LivesLook::Picture(engine, coin->transform(), "Picture", "UI/IconCoin")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    ui::RectTransform* number = LivesLook::Widget(engine, parent, "Price");
    number->SetAnchors({0.36f, 0.0f}, {1.0f, 1.0f});
    number->SetSizeDelta({});
    return LivesLook::Label(engine, number->transform(), "Text", "", 56, engine::Color::White());
}

// The caption is shown as given, without localization, which suits a number such as -1. It is
// added after the picture so that it lies over the heart.
void Heart(engine::Engine& engine, engine::Transform& parent, const std::string& caption,
           Vector2 at) {
    ui::RectTransform* heart = At(engine, parent, "Heart", kHeartSize, at);
    LivesLook::Picture(engine, heart->transform(), "Picture", "UI/IconHeart")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    LivesLook::Label(engine, heart->transform(), "Caption", "<b>" + caption + "</b>", 60,
                     engine::Color::White());
}

void DarkenedParts(LossAversionWindow& window, ui::RectTransform& panel) {
    window.panel = panel.GetComponent<ui::Image>();
    // The title is found by its path under the panel, so renaming either object in the panel's
    // builder breaks this link. If the path is not found, headerText is left as it was.
    if (engine::GameObject* title = panel.gameObject().FindChild("Header/Title")) {
        window.headerText = title->GetComponent<ui::Text>();
    }
}

engine::GameObject& MissionPage(engine::Engine& engine, LossAversionWindow& window,
                                ui::RectTransform& panel) {
    ui::RectTransform* page = Page(engine, panel, "LossAversion");
    ui::RectTransform* icons =
        At(engine, page->transform(), "MissionIcon", kMissionIconSize, kMissionIconAt);
    // The window's array sets the count, and kKindIcons must have at least as many entries in the
    // same order. The icons lie on top of one another in one box, so they start switched off and
    // the window turns on the one it needs. Names count from 1: index 0 becomes Kind1.
    for (size_t i = 0; i < window.missionIcons.size(); ++i) {
        ui::Image* icon = LivesLook::Picture(
            engine, icons->transform(), "Kind" + std::to_string(i + 1), MissionArt::kKindIcons[i]);
        icon->GetComponent<ui::RectTransform>()->Stretch();
        icon->gameObject().SetActive(false);
        window.missionIcons[i] = &icon->gameObject();
    }
    ui::RectTransform* value = At(engine, page->transform(), "Value", kValueSize, kValueAt);
    auto* pill = value->gameObject().AddComponent<ui::Image>();
    pill->SetSprite("Start/price_pill");
    pill->SetRaycastTarget(false);
    window.missionActValue =
        LivesLook::Label(engine, value->transform(), "Text", "", 48, LivesLook::kCream);
    ui::RectTransform* warning = At(engine, page->transform(), "Warning", kWarningSize, kWarningAt);
    window.lossAversionDescryption =
        LivesLook::Label(engine, warning->transform(), "Text", "", kWarningFont, LivesLook::kInk);
    // The page starts hidden so that it does not cover the window's other page; the window keeps
    // its object to switch it on.
    page->gameObject().SetActive(false);
    window.lossAversionPanel = &page->gameObject();
    return page->gameObject();
}

}  // namespace EndWindowPieces
