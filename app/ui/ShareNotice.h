#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

// The short line the share service leaves after an invitation ("Invitation copied to the
// clipboard"), shown for a moment near the foot of the screen. It asks the share service each
// frame; one lives for the whole run, made the first time the game shares.
class ShareNotice : public engine::Behaviour {
public:
    // Over the windows, under the house ad and the curtain.
    static constexpr int kSortingOrder = 29000;
    static constexpr double kShowSeconds = 2.5;
    static constexpr double kFadeSeconds = 0.25;

    engine::Ref<engine::GameObject> toast;  // the notice's card, on while it shows
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::CanvasGroup> group;
    double shownAt = 0.0;  // game seconds when the notice on show came
    bool showing = false;

    // The one notice, made in the running engine when there is none yet (nothing without an
    // engine).
    static ShareNotice* Expect();
    static ShareNotice* instance();
    static ShareNotice* CreateObject(engine::Engine& engine);

    // Shows `notice` from now on, in place of any on show.
    void Show(const std::string& notice);

protected:
    void Created() override;
    void Update() override;
};
