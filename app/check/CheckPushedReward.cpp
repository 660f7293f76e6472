#include "app/check/CheckPushedReward.h"

#include "app/PersistenceObject.h"
#include "app/title/TitleScreenController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace CheckPushedReward {

namespace {

// Leaves the scene's rewards pending as it starts, and again at its key, as an opened push
// would leave them in the application object.
class PushedRewardDriver : public engine::Behaviour {
protected:
    void Start() override { Push(); }
    void Update() override {
        if (engine().input().KeyPressed(kPushKey)) {
            Push();
        }
    }

private:
    static void Push() {
        if (PersistenceObject* app = PersistenceObject::instance()) {
            app->notificationRewardList = kRewards;
            app->shuldGrantNotificationReward = true;
        }
    }
};

void Build(engine::Engine& e) {
    TitleScreenController::BuildScene(e);
    e.CreateObject("PushedRewardDriver")->AddComponent<PushedRewardDriver>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kScene, Build);
}

}  // namespace CheckPushedReward
