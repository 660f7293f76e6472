#include "DeviceChanges.h"

#include <array>
#include <string>
#include <utility>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"
#include "app/notifications/NotificationsManager.h"
#include "app/store/IAPManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/title/TitleScreenController.h"
#include "common/Constans.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/windows/LevelLoss.h"
#include "level/windows/PowerupPurchase.h"

namespace {

// The levels the devices play: the first packaged ones of the map, so that two devices often
// meet on the same one.
constexpr std::array<int, 12> kLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};
// Real time a change that takes frames may use, on a loaded machine under the sanitizers.
constexpr double kSceneSeconds = 60.0;
constexpr double kStoreSeconds = 20.0;

}  // namespace

bool DeviceChanges::OnTitleScreen() {
    engine::Engine* running = engine::Engine::TryGet();
    engine::GameObject* root =
        running != nullptr ? running->Find(TitleScreenController::kScene) : nullptr;
    const Fader* curtain = Fader::instance();
    return root != nullptr && root->GetComponent<TitleScreenController>() != nullptr &&
           curtain != nullptr && curtain->FadedOut();
}

namespace {

nlohmann::json Failed(const std::string& kind, const std::string& why) {
    return {{"kind", kind}, {"error", why}};
}

}  // namespace

nlohmann::json DeviceChanges::Make(uint32_t draw) {
    const uint32_t kind = draw % 100;
    const uint32_t rest = draw / 100;
    if (kind < 20) {
        return PushedCoins(rest);
    }
    if (kind < 30) {
        return PushedPowerup(rest);
    }
    if (kind < 45) {
        return PowerupBought(rest);
    }
    if (kind < 52) {
        return LivesBought(rest);
    }
    if (kind < 60) {
        return CoinPackBought(rest);
    }
    if (kind < 72) {
        return LevelLost(rest);
    }
    if (kind < 93) {
        return LevelWon(rest);
    }
    return MonsterDefeated();
}

nlohmann::json DeviceChanges::PushedCoins(uint32_t draw) {
    const int32_t coins = 10 + static_cast<int32_t>(draw % 491);
    NotificationsManager::GrantRewards({{NOTIFICATION_REWARD_TYPE::COINS, coins}});
    return {{"kind", "pushed coins"}};
}

nlohmann::json DeviceChanges::PushedPowerup(uint32_t draw) {
    const auto powerup =
        static_cast<int32_t>(NOTIFICATION_REWARD_TYPE::PWP_HAMMER) + static_cast<int32_t>(draw % 5);
    const int32_t count = 1 + static_cast<int32_t>(draw / 5 % 3);
    NotificationsManager::GrantRewards({{static_cast<NOTIFICATION_REWARD_TYPE>(powerup), count}});
    return {{"kind", "pushed powerup"}};
}

nlohmann::json DeviceChanges::PowerupBought(uint32_t draw) {
    const int id = 1 + static_cast<int>(draw % PowerupPurchase::kPowerups);
    const ShopPacks::Pack pack =
        PowerupPurchase::Pack(id, static_cast<int>(draw / 5 % PowerupPurchase::kPacks));
    if (!PowerupPurchase::CanAfford(pack.price)) {
        return PushedCoins(draw);
    }
    PowerupPurchase::Buy(id, pack.count, pack.price);
    return {{"kind", "powerup bought"}};
}

nlohmann::json DeviceChanges::LivesBought(uint32_t draw) {
    if (!LivesTrade::CanAfford(Constans::priceFor5Lives)) {
        return PushedCoins(draw);
    }
    LivesTrade::BuyRefill(Constans::priceFor5Lives);
    return {{"kind", "lives bought"}};
}

// The test store confirms a purchase by itself here, a few frames later; the pack's coins
// (and, for the larger packs, ad removal) are granted once the profile holding them is saved.
nlohmann::json DeviceChanges::CoinPackBought(uint32_t draw) {
    static constexpr std::array<OFFER_ID, 6> kPacks = {OFFER_ID::GOLD_1, OFFER_ID::GOLD_2,
                                                       OFFER_ID::GOLD_3, OFFER_ID::GOLD_4,
                                                       OFFER_ID::GOLD_5, OFFER_ID::GOLD_6};
    IAPManager* store = IAPManager::instance();
    if (store == nullptr || !store->IsReady()) {
        return PushedCoins(draw);
    }
    int result = 0;
    const int owner = 0;
    store->ActionOnPurchaseSuccess.Add([&result](const std::string&) { result = 1; }, &owner);
    store->ActionOnPurchaseFailed.Add([&result](const std::string&) { result = -1; }, &owner);
    const bool started = store->Buy(kPacks[draw % kPacks.size()]);
    const bool ended = started && runUntil_([&result] { return result != 0; }, kStoreSeconds);
    store->ActionOnPurchaseSuccess.RemoveAll(&owner);
    store->ActionOnPurchaseFailed.RemoveAll(&owner);
    if (!started) {
        return Failed("coin pack bought", "the store started no purchase");
    }
    if (!ended || result != 1) {
        return Failed("coin pack bought",
                      ended ? "the purchase failed" : "no answer from the store");
    }
    return {{"kind", "coin pack bought"}};
}

nlohmann::json DeviceChanges::LevelLost(uint32_t draw) {
    const int level = kLevels[draw % kLevels.size()];
    LevelLoss::GiveUp(level, true, LevelLoss::GiveUpFrom::QuitButton);
    return {{"kind", "level lost"}, {"level", level}};
}

// The level scene as the player reaches it: the level made active and opened through the
// curtain. Once it has started, the points the player made go in and its objectives are met;
// the bonus phase turns the moves left into points (skipped as soon as it can be, as a player
// in a hurry does), and the result is saved when the summary comes. Then back to the title.
nlohmann::json DeviceChanges::LevelWon(uint32_t draw) {
    const int level = kLevels[draw % kLevels.size()];
    PersistenceObject* app = PersistenceObject::instance();
    Fader* curtain = Fader::instance();
    if (app == nullptr || curtain == nullptr || !app->SetActiveLevel(level)) {
        return Failed("level won", "the level cannot be opened");
    }
    curtain->LoadScene(GameScenes::kCoreGame);
    const bool started = runUntil_(
        [] {
            const GameController* game = GameController::instance();
            return game != nullptr && game->IsLevelStarted();
        },
        kSceneSeconds);
    if (!started) {
        return Failed("level won", "the level did not start");
    }
    GameController& game = *GameController::instance();
    // Anything from none of the stars' points to well past the third.
    const int share = static_cast<int>(draw / kLevels.size() % 5);
    game.IncreasePointsImmediately(game.stars[2] * share / 3);
    game.TriggerCheat(CHEAT_CODE::WIN);
    const bool finished = runUntil_(
        [] {
            GameController* playing = GameController::instance();
            if (playing == nullptr) {
                return false;
            }
            if (playing->finishLevelStep == 3) {
                playing->SkipFinisherClicked();
            }
            return playing->finishLevelStep >= 5;
        },
        kSceneSeconds);
    if (!finished) {
        return Failed("level won", "the level did not end");
    }
    if (!BackToTitle()) {
        return Failed("level won", "the title screen did not come back");
    }
    return {{"kind", "level won"}, {"level", level}};
}

// The map's monster is the only way to beat one, and the map is not there yet: the step it
// will take once its monster falls, the next one beaten and saved and the sync told.
nlohmann::json DeviceChanges::MonsterDefeated() {
    ProfileManager& profiles = ProfileManager::instance();
    const int32_t monster = profiles.profile.lastDestroyedMonsterId + 1;
    profiles.profile.lastDestroyedMonsterId = monster;
    profiles.Save();
    DatabaseManager::instance().ProgressionEvent(TQP::MONSTER, monster);
    return {{"kind", "monster defeated"}};
}

bool DeviceChanges::BackToTitle() {
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(TitleScreenController::kScene);
    }
    return runUntil_(OnTitleScreen, kSceneSeconds);
}
