#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

// The map's lives counter: the lives with the countdown to the next one ("FULL" when the row
// is full), or the infinity sign with the time left while unlimited lives last. With no life
// left its plus shows, and a tap opens the map's out-of-lives window.
class LivesPanel : public engine::Behaviour {
public:
    // The counter under `parent` (a canvas or a widget), at the top left; the out-of-lives
    // window is the scene's to set.
    static LivesPanel* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::ui::Text> timer;    // the countdown, "FULL", or the unlimited time
    engine::Ref<engine::ui::Text> counter;  // the lives
    engine::Ref<engine::GameObject> infinityImage;
    engine::Ref<engine::GameObject> plusImage;
    engine::Ref<engine::GameObject> outOflivesWindow;
    int32_t livesCount = -1;      // the lives shown
    int32_t timeToNextLife = -1;  // the seconds since the life was lost, as last drawn
    bool infinity = false;        // unlimited lives are shown

    // Shows what `livesCount` and `infinity` say; the countdown draws again on the next frame.
    void Refresh();
    // The tap on the counter: with no life shown, the out-of-lives window.
    void AddClicked();

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateTime();
};
