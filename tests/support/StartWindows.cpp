/*
 * Builds the start-level and mana windows under one canvas beside a shop double, opens the first
 * for a chosen level and reads back how its boosters look. The constructor resets the application
 * state, creates and links the objects, then runs one frame before a test may set its level.
 * OpenFor writes the level and mana into the application object and the profile, which the whole
 * process shares, before it prepares and shows the window. The booster looks are judged from which
 * scene objects are active, not from the state behind them.
 */
#include "tests/support/StartWindows.h"

#include <gtest/gtest.h>

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "meta/mana/ManaWindowLook.h"
#include "meta/mana/WindowBuyMana.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevelNew.h"
#include "tests/support/ApplicationReset.h"

namespace testing_support {

StartWindows::StartWindows() {
    ResetApplicationState();
    engine::Engine& e = runner_.engine();
    {
        // The scope closes before the first Step, so the links between the windows and the shop
        // are in place when a frame runs.
        engine::Engine::BuildScope scope(e);
        PersistenceObject::CreateObject(e, {});
        Fader::CreateObject(e, false);
        engine::GameObject* root = e.CreateObject("WindowsCanvas");
        root->AddComponent<engine::ui::Canvas>()->SetMatchWidthOrHeight(0.5f);
        start_ = StartWindowLook::BuildMapWindow(e, root->transform());
        mana_ = ManaWindowLook::BuildMapWindow(e, root->transform());
        // The two windows point at each other, so they can be linked only once both exist.
        start_->buyBoostersWindow = mana_;
        mana_->startLevelWindow = start_;
        engine::GameObject* shop = e.CreateObject("Shop", &root->transform());
        shop_ = shop->AddComponent<ShopDouble>();
        mana_->shopWindow = shop;
    }
    // The application object's first frame makes level 1 active; the tests choose their own.
    runner_.Step();
}

PersistenceObject& StartWindows::app() const {
    return *PersistenceObject::instance();
}

LevelDefinition StartWindows::Level(int objectives) {
    LevelDefinition level(8);
    const std::array<std::array<int32_t, 2>, 3> all = {
        {{static_cast<int32_t>(OBJECTIVE_ID::CHIP_BLUE), 20},
         {static_cast<int32_t>(OBJECTIVE_ID::GOLD_TILES), 12},
         {static_cast<int32_t>(OBJECTIVE_ID::POINTS), 6000}}};
    std::array<std::array<int32_t, 2>*, 3> slots = {&level.objective1, &level.objective2,
                                                    &level.objective3};
    // Level(2) sets 20 blue chips and 12 gold tiles and leaves objective3 as constructed. A count
    // above 3 acts as 3, and 0 or less sets none.
    for (int i = 0; i < objectives && i < 3; ++i) {
        *slots[static_cast<size_t>(i)] = all[static_cast<size_t>(i)];
    }
    level.moves = 20;
    return level;
}

void StartWindows::OpenFor(int number, const LevelDefinition& level, int manaAmount) {
    PersistenceObject& application = app();
    application.level = level;
    application.levelNumber = number;
    application.levelName = "level" + std::to_string(number);
    Profile& profile = ProfileManager::instance().profile;
    profile.mana = manaAmount;
    // The number indexes levelStats directly, so it must lie within that array. Prepare comes
    // before SetActive so that the window has its stars and mana when it is switched on.
    start_->Prepare(profile.levelStats[static_cast<size_t>(number)].stars, manaAmount);
    start_->gameObject().SetActive(true);
    runner_.Step();
}

char StartWindows::BoosterLook(const WindowStartLevelBase& window, int i) {
    const WindowStartLevelBase::BoosterView& view = window.boosters[static_cast<size_t>(i)];
    // Takes a reference to a component and asks its game object, where the next lambda takes the
    // object itself. In both, a null reference counts as hidden.
    const auto on = [](const auto& ref) {
        return ref.get() != nullptr && ref->gameObject().activeSelf();
    };
    const auto shown = [](const engine::Ref<engine::GameObject>& ref) {
        return ref.get() != nullptr && ref->activeSelf();
    };
    // A lock counts only with the button and both price counters hidden; a lock shown beside any
    // of them falls through to '?'.
    if (shown(view.lock) && !shown(view.button) && !shown(view.priceCounter) &&
        !shown(view.priceCounterGreyed)) {
        return 'L';
    }
    if (shown(view.lock) || !shown(view.button)) {
        return '?';
    }
    if (shown(view.priceCounter) && !shown(view.priceCounterGreyed)) {
        // The tick replaces the price label, so exactly one of them must show: the tick alone is
        // 'T', the label alone 'P', and both or neither '?'.
        if (shown(view.tick) && !on(view.priceLabel)) {
            return 'T';
        }
        if (!shown(view.tick) && on(view.priceLabel)) {
            return 'P';
        }
        return '?';
    }
    if (!shown(view.priceCounter) && shown(view.priceCounterGreyed)) {
        return 'G';
    }
    return '?';
}

std::string StartWindows::BoosterLooks(const WindowStartLevelBase& window) {
    std::string looks;
    for (int i = 0; i < WindowStartLevelBase::kBoosters; ++i) {
        looks += BoosterLook(window, i);
    }
    return looks;
}

}  // namespace testing_support
