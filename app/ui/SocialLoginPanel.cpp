/*
 * Connects the login's Show and Hide calls to a dialog object in the engine, holding at most one
 * at a time because Show begins with Hide.
 */
#include "app/ui/SocialLoginPanel.h"

#include "app/ui/SocialLoginPanelView.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "services/ServiceHub.h"

std::unique_ptr<services::social::SocialNetwork> SocialLoginPanel::MakeSocialNetwork() {
    return services::ServiceHub::MakeLocalSocialNetwork(std::make_unique<SocialLoginPanel>());
}

SocialLoginPanel::~SocialLoginPanel() {
    Hide();
}

void SocialLoginPanel::Show(services::social::SocialLoginControls& controls) {
    Hide();
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("social network: no engine runs, so its sign-in cannot show");
        return;
    }
    view_ = SocialLoginPanelView::CreateObject(*running, controls);
}

void SocialLoginPanel::Hide() {
    if (SocialLoginPanelView* view = view_.get()) {
        // Cut off before Destroy, since the object lasts until the frame ends and a press in that
        // time must not reach the login.
        view->controls = nullptr;
        view->engine().Destroy(&view->gameObject());
    }
    view_ = nullptr;
}
