#include "app/ui/TestStorePanelView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/store/StoreTypes.h"
#include "services/store/TestStoreControls.h"

namespace {

namespace ui = engine::ui;

constexpr float kPanelWidth = 860.0f;
constexpr float kPanelHeight = 700.0f;
constexpr float kPanelBorder = 48.0f;  // corners of the panel picture, kept as they are
constexpr engine::Vector2 kButtonSize{300.0f, 120.0f};
constexpr float kButtonsApart = 180.0f;  // from the panel's middle to each button's
constexpr float kButtonsAbove = 120.0f;  // from the panel's bottom edge
const engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};
const engine::Color kDimming{0.0f, 0.0f, 0.0f, 0.6f};

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

ui::Text* Label(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                const std::string& text, int size, engine::Color color) {
    ui::RectTransform* rect = Widget(engine, name, parent);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A line of the panel between two heights, as fractions of the panel from its bottom.
ui::Text* Line(engine::Engine& engine, const std::string& name, ui::RectTransform& panel,
               float bottom, float top, const std::string& text, int size) {
    ui::RectTransform* row = Widget(engine, name + "Row", panel.transform());
    row->SetAnchors({0.08f, bottom}, {0.92f, top});
    row->SetSizeDelta({});
    return Label(engine, name, row->transform(), text, size, kInk);
}

template <class Click>
engine::GameObject* TextButton(engine::Engine& engine, const std::string& name,
                               ui::RectTransform& panel, float fromMiddle, const char* sprite,
                               const std::string& text, TestStorePanelView* view, Click click) {
    ui::RectTransform* rect = Widget(engine, name, panel.transform());
    rect->Place({0.5f, 0.0f}, kButtonSize, {fromMiddle, kButtonsAbove});
    rect->gameObject().AddComponent<ui::Image>()->SetSprite(sprite);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add([view, click] { (view->*click)(); }, view);
    Label(engine, "Label", rect->transform(), "<b>" + text + "</b>", 52, engine::Color::White());
    return &rect->gameObject();
}

}  // namespace

TestStorePanelView* TestStorePanelView::CreateObject(engine::Engine& engine,
                                                     const services::store::Product& product,
                                                     services::store::TestStoreControls& controls) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject("TestStorePanel");
    engine.KeepAcrossScenes(root);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(0.5f);
    auto* view = root->AddComponent<TestStorePanelView>();
    view->controls = &controls;

    ui::RectTransform* backdrop = Widget(engine, "Backdrop", root->transform());
    backdrop->Stretch();
    auto* dimming = backdrop->gameObject().AddComponent<ui::Image>();
    dimming->SetSprite("UI/White");
    dimming->SetColor(kDimming);

    ui::RectTransform* panel = Widget(engine, "Panel", backdrop->transform());
    panel->Place({0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
    auto* panelImage = panel->gameObject().AddComponent<ui::Image>();
    panelImage->SetSprite("UI/Panel");
    panelImage->SetType(ui::Image::Type::Sliced);
    panelImage->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    view->title = Line(engine, "Title", *panel, 0.72f, 0.9f, "<b>" + product.title + "</b>", 56);
    view->price = Line(engine, "Price", *panel, 0.54f, 0.72f, product.localizedPriceString, 72);
    Line(engine, "Notice", *panel, 0.38f, 0.54f, kNotice, 44);
    view->buyButton = TextButton(engine, "Buy", *panel, -kButtonsApart, "UI/ButtonGreen", "Buy",
                                 view, &TestStorePanelView::BuyClicked);
    view->cancelButton = TextButton(engine, "Cancel", *panel, kButtonsApart, "UI/ButtonRed",
                                    "Cancel", view, &TestStorePanelView::CancelClicked);
    return view;
}

void TestStorePanelView::BuyClicked() {
    if (controls != nullptr) {
        controls->BuyPressed();
    }
}

void TestStorePanelView::CancelClicked() {
    if (controls != nullptr) {
        controls->CancelPressed();
    }
}
