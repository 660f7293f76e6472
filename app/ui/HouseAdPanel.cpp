/*
 * Links the house ad service to the view on screen. Show starts with Hide, so at most one view is
 * held at a time, and the destructor hides too, so no view is left holding the ad's controls.
 */
#include "app/ui/HouseAdPanel.h"

#include "app/ui/HouseAdPanelView.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/ads/HouseAdService.h"

std::unique_ptr<services::ads::AdService> HouseAdPanel::MakeAdService() {
    return std::make_unique<services::ads::HouseAdService>(std::make_unique<HouseAdPanel>());
}

HouseAdPanel::~HouseAdPanel() {
    Hide();
}

void HouseAdPanel::Show(services::ads::AdKind /*kind*/, double /*seconds*/,
                        services::ads::HouseAdControls& controls) {
    Hide();
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("house ad: no engine runs, so the panel cannot show");
        return;
    }
    view_ = HouseAdPanelView::CreateObject(*running, controls);
}

void HouseAdPanel::Hide() {
    if (HouseAdPanelView* view = view_.get()) {
        // The view lives until the frame ends and may still update, so it is cut off from the ad
        // first.
        view->controls = nullptr;
        view->engine().Destroy(&view->gameObject());
    }
    view_ = nullptr;
}
