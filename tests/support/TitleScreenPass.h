#pragma once

#include <memory>

#include "app/Fader.h"
#include "app/title/TitleScreenController.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/web/FakeWebClient.h"

namespace testing_support {

// For tests that go through the title screen: its version check goes to a web client that
// never answers (no test reaches for a real server), and Play takes the game on.
class TitleScreenPass {
public:
    TitleScreenPass()
        : web_(&services::ServiceHub::SetWeb, std::make_unique<services::web::FakeWebClient>()) {}

    // Runs until the title screen is up with its curtain open, and presses Play there; false
    // when it did not come within `frames`.
    static bool PressPlay(engine::HeadlessRunner& runner, int frames) {
        engine::Engine& engine = runner.engine();
        TitleScreenController* title = nullptr;
        const bool up = runner.RunUntil(
            [&] {
                if (engine.scenes().activeScene() != TitleScreenController::kScene) {
                    return false;
                }
                const engine::GameObject* root = engine.Find(TitleScreenController::kScene);
                title = root != nullptr ? root->GetComponent<TitleScreenController>() : nullptr;
                const Fader* curtain = Fader::instance();
                return title != nullptr && (curtain == nullptr || curtain->FadedOut());
            },
            frames);
        if (!up) {
            return false;
        }
        title->PlayClicked();
        return true;
    }

private:
    services::ScopedService<services::web::WebClient> web_;
};

}  // namespace testing_support
