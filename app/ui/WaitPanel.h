#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class Engine;
class Transform;
}  // namespace engine

// The panel that spins while a store purchase or a login runs. Switched on, it plays its
// in-animation, then holds until its owner asks it to close, then plays its out-animation and
// switches itself off. A close asked for during the in-animation waits for it to end, so the
// panel never flickers up and away.
class WaitPanel : public engine::Behaviour {
public:
    static inline const std::string kInClip = "WaitPanelIn";
    static inline const std::string kOutClip = "WaitPanelOut";

    static constexpr int32_t kPlayingIn = 0;
    static constexpr int32_t kHeld = 1;
    static constexpr int32_t kPlayingOut = 2;

    engine::Ref<engine::Animation> myAnimation;
    int32_t state = kPlayingIn;
    bool mustClose = false;

    // A full-screen wait panel under `parent` (a canvas or a widget covering it): a shade over
    // the screen, a card with a turning spinner, its two clips; built switched off.
    static WaitPanel* CreateObject(engine::Engine& engine, engine::Transform& parent);

    // Asks for the out-animation; it plays once the in-animation has ended.
    void Close();

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool AnimationPlaying() const;
};
