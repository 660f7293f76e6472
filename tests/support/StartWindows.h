#pragma once

#include <string>

#include "app/ui/ShopWindowLink.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/LevelDefinition.h"

class PersistenceObject;
class WindowBuyMana;
class WindowStartLevelBase;
class WindowStartLevelNew;

namespace testing_support {

// A shop that only remembers what it was asked: the window to bring back and whether it was
// opened.
class ShopDouble : public engine::Behaviour, public ShopWindowLink {
public:
    void SetBackWindow(engine::GameObject* window) override { backWindow = window; }
    bool IsOpen() const override { return opened; }
    void Open() override { opened = true; }

    engine::Ref<engine::GameObject> backWindow;
    bool opened = false;
};

// The map's start-level window and its mana window as a scene holds them, headless: the
// application object (started on a new profile), a curtain, a canvas with both windows linked
// and a shop double. OpenFor makes a level active the way the map does and opens the window.
//
//     StartWindows h;
//     h.OpenFor(20, StartWindows::Level(2), 170);
//     h.start().BoosterClicked(0);
class StartWindows {
public:
    StartWindows();
    StartWindows(const StartWindows&) = delete;
    StartWindows& operator=(const StartWindows&) = delete;

    // A level record with `objectives` objectives (blue chips, gold tiles, points) and no
    // monster.
    static LevelDefinition Level(int objectives);

    // Makes `level` the active level number `number`, prepares the window with the level's stars
    // and `mana` (also given to the profile) and switches it on; one frame runs.
    void OpenFor(int number, const LevelDefinition& level, int mana);

    engine::HeadlessRunner& runner() { return runner_; }
    PersistenceObject& app() const;
    WindowStartLevelNew& start() const { return *start_; }
    WindowBuyMana& mana() const { return *mana_; }
    ShopDouble& shop() const { return *shop_; }

    // A booster's look as its scene objects show it: 'L' locked, 'P' its price, 'G' its price
    // greyed, 'T' picked (the tick on its price counter), '?' anything else.
    static char BoosterLook(const WindowStartLevelBase& window, int i);
    // The three boosters' looks, "LPT" and so on.
    static std::string BoosterLooks(const WindowStartLevelBase& window);

private:
    engine::TempDataFolder folder_;
    engine::HeadlessRunner runner_;
    WindowStartLevelNew* start_ = nullptr;
    WindowBuyMana* mana_ = nullptr;
    ShopDouble* shop_ = nullptr;
};

}  // namespace testing_support
