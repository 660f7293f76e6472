/*
 * Turns a profile record into one JSON text and back. The two directions must agree on the key
 * names and on the order of the four values in a level's array, and a change to either also
 * decides whether texts already stored can still be read.
 */
#include "server/ProfileRecord.h"

#include <stdexcept>

namespace server {

namespace {

using nlohmann::json;

// Level 7, passed after 3 attempts with score 1200 and 2 stars, becomes "7":[true,3,1200,2].
// Starting from an object makes an empty map {} and not null.
json LevelsToJson(const std::map<int, LevelResult>& levels) {
    json out = json::object();
    for (const auto& [number, level] : levels) {
        out[std::to_string(number)] =
            json::array({level.passed, level.attempts, level.bestScore, level.stars});
    }
    return out;
}

// The JSON object sorts its keys as text, "10" before "2"; the integer map puts the levels back in
// numeric order.
std::map<int, LevelResult> LevelsFromJson(const json& in) {
    std::map<int, LevelResult> levels;
    for (const auto& [key, value] : in.items()) {
        LevelResult level;
        level.passed = value.at(0).get<bool>();
        level.attempts = value.at(1).get<int32_t>();
        level.bestScore = value.at(2).get<int32_t>();
        level.stars = value.at(3).get<int32_t>();
        levels[std::stoi(key)] = level;
    }
    return levels;
}

}  // namespace

std::string EncodeProfileRecord(const ProfileRecord& record) {
    json out = {
        {"coins", record.coins},
        {"mana", record.mana},
        {"powerups", record.powerups},
        {"removeAds", record.removeAds},
        {"monster", record.monster},
        {"daylyRewardState", record.daylyRewardState},
        {"missionState", record.missionState},
        {"levels", LevelsToJson(record.levels)},
        {"language", record.language},
        {"maxLevel", record.maxLevel},
    };
    return out.dump();
}

// Each key is required, so a field added to the record needs a fallback here for older texts.
// Unknown keys are ignored.
ProfileRecord DecodeProfileRecord(std::string_view text) {
    try {
        const json in = json::parse(text);
        ProfileRecord record;
        record.coins = in.at("coins").get<int64_t>();
        record.mana = in.at("mana").get<int64_t>();
        record.powerups = in.at("powerups").get<std::array<int64_t, 5>>();
        record.removeAds = in.at("removeAds").get<bool>();
        record.monster = in.at("monster").get<int32_t>();
        record.daylyRewardState = in.at("daylyRewardState").get<std::string>();
        record.missionState = in.at("missionState");
        record.levels = LevelsFromJson(in.at("levels"));
        record.language = in.at("language").get<std::string>();
        record.maxLevel = in.at("maxLevel").get<int32_t>();
        return record;
    } catch (const json::exception& e) {
        throw std::runtime_error(std::string("stored profile record unreadable: ") + e.what());
    }
}

}  // namespace server
