/*
 * Assembles a dialog from the outside in: the constructor makes the root with its canvas, AddPanel
 * hangs the backdrop and the panel under it, and the rows, lines and buttons go on the panel.
 * AddRow and AddButton use `panel_`, which is null until AddPanel has run, so that call must come
 * first. Words are shown as passed in, so a caller that wants them translated does it beforehand.
 */
#include "app/ui/DialogBuilder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;

constexpr float kPanelWidth = 860.0f;
constexpr float kPanelHeight = 700.0f;
constexpr float kPanelBorder = 48.0f;  // corners of the panel picture, kept as they are
constexpr engine::Vector2 kButtonSize{300.0f, 120.0f};
// A button is 300 wide, so each one covers 30 to 330 from the middle. That leaves 60 between them
// and 100 to the panel's side.
constexpr float kButtonsApart = 180.0f;  // from the panel's middle to each button's
// With a height of 120 the buttons cover 60 to 180 above the foot, about 0.26 of the panel's
// height, so rows should start above that.
constexpr float kButtonsAbove = 120.0f;  // from the panel's bottom edge
constexpr float kTitleTop = 0.9f;
const engine::Color kDimming{0.0f, 0.0f, 0.0f, 0.6f};

}  // namespace

DialogBuilder::DialogBuilder(engine::Engine& engine, const std::string& name, int sortingOrder)
    : engine_(engine), root_(engine.CreateObject(name)) {
    // A change of scene doesn't remove the root and the builder never destroys it, so the dialog
    // has to do that itself when it is done.
    engine.KeepAcrossScenes(root_);
    auto* canvas = root_->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetMatchWidthOrHeight(0.5f);
}

ui::RectTransform& DialogBuilder::AddPanel() {
    ui::RectTransform* backdrop = Widget(root_->transform(), "Backdrop");
    backdrop->Stretch();
    auto* dimming = backdrop->gameObject().AddComponent<ui::Image>();
    dimming->SetSprite("UI/White");
    dimming->SetColor(kDimming);

    panel_ = Widget(backdrop->transform(), "Panel");
    panel_->Place({0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
    auto* picture = panel_->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    // Slicing stretches only the inside of the picture, so the corners keep their shape on a panel
    // of any size.
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});
    return *panel_;
}

ui::RectTransform& DialogBuilder::AddRow(const std::string& name, float bottom, float top) {
    ui::RectTransform* row = Widget(panel_->transform(), name);
    row->SetAnchors({0.08f, bottom}, {0.92f, top});
    // With no extra size the row is exactly its anchor span: 0.5 to 0.7 gives a row 140 high on
    // the 700 panel.
    row->SetSizeDelta({});
    return *row;
}

ui::Text* DialogBuilder::AddLine(const std::string& name, float bottom, float top,
                                 const std::string& text, int size) {
    return Label(AddRow(name + "Row", bottom, top).transform(), name, text, size, kInk);
}

ui::Text* DialogBuilder::AddTitle(const std::string& text, float bottom, int size) {
    // The title's row ends at 0.9 of the height, 70 below the top edge, so `bottom` has to be less
    // than that.
    return AddLine("Title", bottom, kTitleTop, "<b>" + text + "</b>", size);
}

ui::Button* DialogBuilder::AddButton(const std::string& name, Side side, const std::string& sprite,
                                     const std::string& text, std::function<void()> onClick,
                                     const void* owner) {
    const float fromMiddle = side == Side::Left ? -kButtonsApart : kButtonsApart;
    ui::RectTransform* rect = Widget(panel_->transform(), name);
    rect->Place({0.5f, 0.0f}, kButtonSize, {fromMiddle, kButtonsAbove});
    rect->gameObject().AddComponent<ui::Image>()->SetSprite(sprite);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add(std::move(onClick), owner);
    Label(rect->transform(), "Label", "<b>" + text + "</b>", 52, engine::Color::White());
    return button;
}

ui::RectTransform* DialogBuilder::Widget(engine::Transform& parent, const std::string& name) const {
    return LivesLook::Widget(engine_, parent, name);
}

ui::Text* DialogBuilder::Label(engine::Transform& parent, const std::string& name,
                               const std::string& text, int size, engine::Color colour) const {
    return LivesLook::Label(engine_, parent, name, text, size, colour);
}
