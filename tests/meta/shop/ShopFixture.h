#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/WaitPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Window.h"
#include "engine/ui/WindowClips.h"
#include "meta/shop/WindowShop.h"
#include "meta/windows/WindowInfo.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace shop_testing {

// A window that sends the player to the shop (the mana window, the lives windows).
class SenderWindow : public engine::ui::Window {};

// The shop as a scene holds it, with its information window and a window that may have sent
// the player there, on a canvas of a new process's state: a new profile, online so that the
// sync queue takes the shop's deltas, and no store unless a test starts one.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        testing_support::ResetApplicationState();
        profile().onlineProfile = true;
        engine::Engine::BuildScope scope(engine());
        canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        sender = MakeSender("WindowSender");
        shop = WindowShop::CreateObject(engine(), canvas->transform(), nullptr);
        info = WindowInfo::CreateObject(engine(), canvas->transform());
        shop->infoWindow = info;
    }

    engine::Engine& engine() { return runner.engine(); }
    static Profile& profile() { return ProfileManager::instance().profile; }
    static const TransactionsQueue& queue() { return DatabaseManager::instance().transactions; }

    SenderWindow* MakeSender(const std::string& name) {
        engine::Engine::BuildScope scope(engine());
        engine::GameObject* object = engine().CreateObject(name, &canvas->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        auto* window = object->AddComponent<SenderWindow>();
        engine::ui::WindowClips::AddTo(*object);
        object->SetActive(false);
        return window;
    }

    // Opens the shop and runs frames until its opening clip and scroll are over.
    void OpenShop() {
        shop->Open();
        ASSERT_TRUE(runner.RunUntil(
            [&] {
                return !shop->GetComponent<engine::Animation>()->isPlaying() &&
                       !shop->startScrollEffect;
            },
            120));
    }

    // Runs frames until the shop has switched itself off.
    bool RunUntilShopGone() {
        return runner.RunUntil([&] { return !shop->gameObject().activeSelf(); }, 120);
    }

    bool Active(const engine::Ref<engine::GameObject>& object) const {
        return object.get() != nullptr && object->activeInHierarchy();
    }
    // The tab whose chosen look shows, or -1.
    int ChosenTab() const {
        for (int i = 0; i < 3; ++i) {
            if (Active(shop->tabsC[static_cast<size_t>(i)])) {
                return i;
            }
        }
        return -1;
    }
    bool PopupShows() const { return shop->boughtPopupAnimation->gameObject().activeInHierarchy(); }
    std::string PopupText() const { return shop->boughtPopupText->text(); }
    std::string PopupIcon() const { return shop->boughtPopupImage->sprite(); }

    engine::TempDataFolder dataFolder;
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
    SenderWindow* sender = nullptr;
    WindowShop* shop = nullptr;
    WindowInfo* info = nullptr;
};

}  // namespace shop_testing
