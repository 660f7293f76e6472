#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

// The changes a player makes on one device, each through the game's own operation, which
// changes and saves the profile and reports to the sync what it changed: pushed rewards of
// coins and powerups granted, powerups and a row of lives bought with coins, a coin pack bought
// from the store, a level given up, a level won in the level scene (its points, stars and the
// bonus of the moves left), and the map's monster beaten. Which change, and how much, follows
// from a number the caller draws; one the player cannot afford becomes a pushed coin reward.
class DeviceChanges {
public:
    // Runs frames until `done` holds or `seconds` of real time went by; false then.
    using RunUntil = std::function<bool(const std::function<bool()>& done, double seconds)>;

    explicit DeviceChanges(RunUntil runUntil) : runUntil_(std::move(runUntil)) {}

    // The title screen is up, its curtain open: where the device waits between changes.
    static bool OnTitleScreen();

    // Makes one change; {"kind": ...} and, for a level, {"level": n}. {"error": ...} when
    // the game did not get through it.
    nlohmann::json Make(uint32_t draw);

private:
    nlohmann::json PushedCoins(uint32_t draw);
    nlohmann::json PushedPowerup(uint32_t draw);
    nlohmann::json PowerupBought(uint32_t draw);
    nlohmann::json LivesBought(uint32_t draw);
    nlohmann::json CoinPackBought(uint32_t draw);
    nlohmann::json LevelLost(uint32_t draw);
    nlohmann::json LevelWon(uint32_t draw);
    nlohmann::json MonsterDefeated();
    // Back to the title screen, where the device waits between changes.
    bool BackToTitle();

    RunUntil runUntil_;
};
