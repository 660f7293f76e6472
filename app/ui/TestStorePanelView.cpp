/*
 * Builds the purchase dialog from a product and passes the player's answer to the store controls.
 * The two click handlers only report the press; taking the dialog down is left to its owner, which
 * sets controls to null as it does so.
 */
#include "app/ui/TestStorePanelView.h"

#include "app/ui/DialogBuilder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/store/StoreTypes.h"
#include "services/store/TestStoreControls.h"

TestStorePanelView* TestStorePanelView::CreateObject(engine::Engine& engine,
                                                     const services::store::Product& product,
                                                     services::store::TestStoreControls& controls) {
    engine::Engine::BuildScope scope(engine);
    DialogBuilder dialog(engine, "TestStorePanel", kSortingOrder);
    auto* view = dialog.root().AddComponent<TestStorePanelView>();
    // A borrowed pointer: the controls have to stay alive until it is cleared.
    view->controls = &controls;

    dialog.AddPanel();
    view->title = dialog.AddTitle(product.title, 0.72f, 56);
    // The price is shown as the store worded it, with no formatting here. Its row runs from 0.54
    // to 0.72 and the notice ends at 0.54, so the two meet without overlapping.
    view->price = dialog.AddLine("Price", 0.54f, 0.72f, product.localizedPriceString, 72);
    dialog.AddLine("Notice", 0.38f, 0.54f, kNotice, 44);
    engine::ui::Button* buy = dialog.AddButton(
        "Buy", DialogBuilder::Side::Left, "UI/ButtonGreen", "Buy", [view] { view->BuyClicked(); },
        view);
    engine::ui::Button* cancel = dialog.AddButton(
        "Cancel", DialogBuilder::Side::Right, "UI/ButtonRed", "Cancel",
        [view] { view->CancelClicked(); }, view);
    view->buyButton = &buy->gameObject();
    view->cancelButton = &cancel->gameObject();
    return view;
}

void TestStorePanelView::BuyClicked() {
    // Null once the dialog has been hidden, when a late press must do nothing.
    if (controls != nullptr) {
        controls->BuyPressed();
    }
}

void TestStorePanelView::CancelClicked() {
    if (controls != nullptr) {
        controls->CancelPressed();
    }
}
