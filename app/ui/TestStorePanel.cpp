/*
 * Turns the store's Show and Hide calls into a dialog object in the engine, replacing any dialog
 * still up, so that one purchase is asked about at a time.
 */
#include "app/ui/TestStorePanel.h"

#include "app/ui/TestStorePanelView.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/store/LocalStore.h"

std::unique_ptr<services::store::StoreService> TestStorePanel::MakeStoreService() {
    return services::store::MakeLocalStore(std::make_unique<TestStorePanel>());
}

TestStorePanel::~TestStorePanel() {
    Hide();
}

void TestStorePanel::Show(const services::store::Product& product,
                          services::store::TestStoreControls& controls) {
    Hide();
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("test store: no engine runs, so its dialog cannot show");
        return;
    }
    view_ = TestStorePanelView::CreateObject(*running, product, controls);
}

void TestStorePanel::Hide() {
    if (TestStorePanelView* view = view_.get()) {
        // Cleared first because the object stays until the end of the frame, and its buttons must
        // not answer the store in that time.
        view->controls = nullptr;
        view->engine().Destroy(&view->gameObject());
    }
    view_ = nullptr;
}
