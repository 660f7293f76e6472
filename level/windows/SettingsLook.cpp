/*
 * Builds the settings window as a widget tree and connects its controls to WindowSettings. Build
 * nests three layers to fit the screen: an area of the parent, a fixed-size design scaled into it,
 * and the panel inside that, so the positions in the code are plain design units. SwitchRow makes
 * a setting's row and returns the object carrying the Toggle, which Build stores in the window.
 */
#include "level/windows/SettingsLook.h"

#include <string>

#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WindowClips.h"
#include "level/windows/WindowSettings.h"
#include "meta/start/ScaleToFitParent.h"
#include "meta/start/WindowPieces.h"

namespace SettingsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using WindowPieces::Label;
using WindowPieces::Picture;
using WindowPieces::Widget;

constexpr Vector2 kDesignSize{860.0f, 860.0f};
constexpr float kPanelTop = 40.0f;
constexpr Vector2 kRowSize{700.0f, 160.0f};
constexpr float kFirstRowY = -220.0f;  // from the panel's top edge
// Rows 160 high at a step of 180 leave 20 between them: row 0 has its middle at -220, row 1 at
// -400, and the quit button follows at -640.
constexpr float kRowStep = 180.0f;
constexpr Vector2 kIconSize{130.0f, 130.0f};
constexpr Vector2 kSwitchSize{200.0f, 100.0f};
constexpr Vector2 kQuitSize{460.0f, 140.0f};
constexpr float kQuitY = -640.0f;
const engine::Color kRowTint{1.0f, 0.93f, 0.78f, 1.0f};

// Without a localization manager the text passed in is shown as it is.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

// A setting's row: its icon, its name and its switch (off: the grey track; on: the green one
// over it); returns the switch's object.
engine::GameObject& SwitchRow(engine::Engine& engine, ui::RectTransform& panel,
                              WindowSettings& window, int row, const std::string& name,
                              const std::string& icon) {
    ui::RectTransform* rect =
        Widget(engine, panel.transform(), name + "Row", {0.5f, 1.0f}, kRowSize,
               {0.0f, kFirstRowY - kRowStep * static_cast<float>(row)});
    auto* back = rect->gameObject().AddComponent<ui::Image>();
    back->SetSprite("Mana/card");
    back->SetColor(kRowTint);
    back->SetRaycastTarget(false);
    // Across the 700 units of the row, measured from the middles of the parts, the icon takes 35
    // to 165, the name 170 to 450 and the switch 470 to 670, so widening one part means moving the
    // others.
    Picture(engine, rect->transform(), "Icon", icon, kIconSize, {100.0f, 0.0f}, {0.0f, 0.5f});
    ui::RectTransform* words =
        Widget(engine, rect->transform(), "Name", {0.5f, 0.5f}, {280.0f, 100.0f}, {-40.0f, 0.0f});
    Label(engine, words->transform(), "Text", "<b>" + Localized(name) + "</b>", 60,
          WindowPieces::kInk);

    ui::RectTransform* track = Widget(engine, rect->transform(), name + "Toggle", {1.0f, 0.5f},
                                      kSwitchSize, {-130.0f, 0.0f});
    track->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ToggleOff");
    auto* on = WindowPieces::Stretched(engine, track->transform(), "On")
                   ->gameObject()
                   .AddComponent<ui::Image>();
    on->SetSprite("UI/ToggleOn");
    // Presses pass through to the track, whose object carries the Toggle.
    on->SetRaycastTarget(false);
    auto* toggle = track->gameObject().AddComponent<ui::Toggle>();
    toggle->SetTransition(ui::Selectable::Transition::Scale);
    // The window clicks once it has stored the change, so that switching sound off is silent.
    toggle->SetSilent(true);
    toggle->SetGraphic(on);
    // The new value is dropped and both rows call the same method, so the window is told that
    // something changed but not which switch.
    toggle->onValueChanged().Add([&window](bool) { window.ToggleChanged(); }, &window);
    return track->gameObject();
}

}  // namespace

WindowSettings* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = WindowPieces::Stretched(engine, parent, "WindowSettings");
    auto* window = root->gameObject().AddComponent<WindowSettings>();
    ui::WindowClips::AddTo(root->gameObject());
    ui::RectTransform* area = WindowPieces::Stretched(engine, root->transform(), "Area");
    // Keeps a margin around the window: 90 percent of the parent's width and 82 percent of its
    // height remain.
    area->SetAnchors({0.05f, 0.08f}, {0.95f, 0.9f});
    ui::RectTransform* design =
        Widget(engine, area->transform(), "Design", {0.5f, 0.5f}, kDesignSize);
    design->gameObject().AddComponent<ScaleToFitParent>()->designSize = kDesignSize;
    ui::RectTransform* panel = WindowPieces::Stretched(engine, design->transform(), "Panel");
    // Lowers the panel's top edge by 40 within the 860 design, which leaves it 820 high. The rows
    // and the quit button are anchored to that edge and move with it.
    panel->SetOffsets({0.0f, 0.0f}, {0.0f, -kPanelTop});
    WindowPieces::PanelPicture(*panel);

    window->headerText = WindowPieces::TitleRibbon(engine, panel->transform(), "");
    WindowPieces::CloseButton(
        engine, panel->transform(), [window] { window->CloseClicked(); }, window);
    window->soundToggleGO = &SwitchRow(engine, *panel, *window, 0, "Sound", "UI/IconSound");
    window->musicToggleGO = &SwitchRow(engine, *panel, *window, 1, "Music", "UI/IconMusic");

    ui::Button* quit = WindowPieces::ButtonOf(
        engine, panel->transform(), "QuitLevel", "UI/ButtonRed", kQuitSize, {0.0f, kQuitY},
        [window] { window->QuitLevelClicked(); }, window, {0.5f, 1.0f});
    // Lets the sprite stretch to the full 460 by 140 instead of keeping its own proportions.
    quit->GetComponent<ui::Image>()->SetPreserveAspect(false);
    Label(engine, quit->transform(), "Text", "<b>" + Localized("Quit level") + "</b>", 60,
          engine::Color::White());
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace SettingsLook
