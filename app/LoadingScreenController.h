#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The first scene's loading screen: once the application object has done its first-frame
// work, it waits a moment and has the curtain take the game on.
class LoadingScreenController : public engine::Behaviour {
public:
    // Where the game goes from the loading screen: the title screen.
    static inline const std::string kNextScene = "TitleScreen";
    // How long the loading screen stays once the game is ready, in game seconds.
    static constexpr double kWaitSeconds = 0.5;
    // A deep night blue behind the game's name, in the curtain's own colours.
    static constexpr engine::Color kBackground{0.11f, 0.14f, 0.28f, 1.0f};

    // A scene object "LoadingScreen": the screen's picture and texts on a canvas below the
    // curtain, with this controller.
    static engine::GameObject* CreateObject(engine::Engine& engine);

    // The next scene has not been asked for yet.
    bool flag = true;

protected:
    void Update() override;

private:
    engine::Routine OpenNextScene();
};
