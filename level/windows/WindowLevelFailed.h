#pragma once

#include "app/ui/ActionBlocker.h"
#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The last window of a lost level: the player's lives with the countdown to the next one, the
// way back to the map and a try again through the level's start window (or the get-lives window
// when no life is left). It blocks the shop button while a rewarded video it started runs.
//
// Its pages and its video offer come with the level-failed work; here it holds its neighbours.
class WindowLevelFailed : public engine::ui::Window, public Closeable, public ActionBlocker {
public:
    engine::Ref<engine::GameObject> getLivesWindow;    // the level scene's WindowOutOfLives
    engine::Ref<engine::GameObject> startLevelWindow;  // the level scene's WindowStartLevelNewCG

    void Close() override { engine::ui::Window::Close(); }
    bool Block() override { return adInProgress; }

    bool adInProgress = false;
};
