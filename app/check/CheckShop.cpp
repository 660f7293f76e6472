#include "app/check/CheckShop.h"

#include <initializer_list>

#include "app/AdsManager.h"
#include "app/LocalizationManager.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/TimeEventsManager.h"
#include "app/check/CheckMapGround.h"
#include "app/lives/CoinsPanel.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/LivesPanel.h"
#include "app/lives/WindowGetExtraLive.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "app/store/IAPManager.h"
#include "app/store/SpecialOffersManager.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/Window.h"
#include "meta/shop/WindowShop.h"
#include "meta/windows/WindowInfo.h"

namespace CheckShop {

namespace {

namespace ui = engine::ui;

// Opens the shop once the store has listed its products (at most a second after the start:
// a store that never becomes ready shows the shop's error), and again at its key; refills lives
// from the wall clock, which the application object does in the game.
class ShopDriver : public engine::Behaviour {
public:
    engine::Ref<WindowShop> shop;

protected:
    void Start() override { startTime_ = engine().time().time(); }
    void Update() override {
        TimeEventsManager::UpdateLives();
        const IAPManager* store = IAPManager::instance();
        const bool ready = store != nullptr && store->IsReady();
        if (!openedOnce_ && (ready || engine().time().time() - startTime_ >= kStoreWaitSeconds)) {
            openedOnce_ = true;
            Open();
        } else if (engine().input().KeyPressed(kShopKey)) {
            Open();
        }
    }

private:
    void Open() {
        if (WindowShop* window = shop.get(); window != nullptr && !window->IsOpen()) {
            window->Open();
        }
    }

    double startTime_ = 0.0;
    bool openedOnce_ = false;
};

void BuildShop(engine::Engine& e) {
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    // The extra-life window's video: the house ad, made here because the scene starts without
    // the application object that makes it.
    if (AdsManager::instance() == nullptr) {
        AdsManager::CreateObject(e);
    }
    // The store, started as the application object's start-up does: the offers first.
    if (IAPManager::instance() == nullptr) {
        SpecialOffersManager::LoadOffers();
        IAPManager::Init();
    }

    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = BuildCheckMapGround(e);

    LivesPanel* lives = LivesPanel::CreateObject(e, root->transform());
    CoinsPanel* coins = CoinsPanel::CreateObject(e, root->transform());
    // The dimming over the counters, the windows over the dimming, the strip over the windows.
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    WindowOutOfLivesMap* outOfLives = WindowOutOfLivesMap::CreateObject(e, root->transform());
    WindowGetExtraLive* extraLife = WindowGetExtraLive::CreateObject(e, root->transform());
    WindowShop* shop = WindowShop::CreateObject(e, root->transform(), nullptr);
    WindowInfo* info = WindowInfo::CreateObject(e, root->transform());
    shop->infoWindow = info;
    LivesCoinsPanel::CreateObject(e, root->transform(), *overlay);

    lives->outOflivesWindow = &outOfLives->gameObject();
    coins->shopWindow = &shop->gameObject();
    outOfLives->shopWindow = &shop->gameObject();
    outOfLives->getExtraLiveWindow = &extraLife->gameObject();
    overlay->shopWindow = &shop->gameObject();
    for (ui::Window* window :
         std::initializer_list<ui::Window*>{outOfLives, extraLife, shop, info}) {
        overlay->windows.emplace_back(&window->gameObject());
    }
    root->AddComponent<ShopDriver>()->shop = shop;

    // As after losing the last life: none left, and the refill period starts now.
    Profile& profile = ProfileManager::instance().profile;
    profile.lives = 0;
    profile.loseLiveTimestamp = e.wallClock().Now();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kShop, BuildShop);
}

}  // namespace CheckShop
