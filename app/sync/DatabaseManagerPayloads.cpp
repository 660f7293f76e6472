// The arguments of the cloud functions: the whole profile for "AddNewProfile", and the request
// copy of the queue as deltas for "UpdateProfile".

#include <array>
#include <string>

#include "app/Profile.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/DaylyRewardStateText.h"
#include "app/sync/MissionStateDictionary.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace {

using nlohmann::json;

// The highest level number the level builders below will index. It is one less than the array's
// size, so an array of 101 entries would allow numbers 1 to 100; entry 0 is never sent.
constexpr int kHighestLevel = static_cast<int>(Profile::kLevelStatsCount) - 1;

// Levels travel as their current totals in the whole profile and in an update alike. Unlike coins
// or mana they are not differences, so storing the same entry twice changes nothing.
json LevelEntry(const LevelStats& stats) {
    return {
        {"PS", stats.passed}, {"AT", stats.attempts}, {"BS", stats.bestScore}, {"ST", stats.stars}};
}

// The device's language as the server's records name it, one English word.
std::string LanguageName() {
    using engine::SystemLanguage;
    engine::Engine* running = engine::Engine::TryGet();
    // Without a running engine the language falls back to Unknown, so a profile can still be
    // built.
    const SystemLanguage language =
        running != nullptr ? running->application().systemLanguage() : SystemLanguage::Unknown;
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Swedish:
            return "Swedish";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Chinese:
            return "Chinese";
        // Leaves the switch for the return below it, as does any value that has no case of its
        // own.
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace

// Holds totals, not differences. The profile already includes what is still pending in the queue,
// which is why the check chain sets the queue aside before it uploads this.
json DatabaseManager::BuildProfileStruct(const Profile& profile) {
    // The initialiser goes by position: day, set, reward timestamp, reset timestamp. The last two
    // have the same type, so swapping them would compile and send wrong times.
    const DaylyRewardState calendar{profile.daylyRewardDay, profile.daylyRewardSet,
                                    profile.daylyRewardTimestamp.Ticks(),
                                    profile.callendarResetTimestamp.Ticks()};
    return {{"coins", profile.coins},
            {"mana", profile.mana},
            {"powerup1", profile.powerups[0]},
            {"powerup2", profile.powerups[1]},
            {"powerup3", profile.powerups[2]},
            {"powerup4", profile.powerups[3]},
            {"powerup5", profile.powerups[4]},
            {"removeAds", profile.removeAds},
            {"monster", profile.lastDestroyedMonsterId},
            {"daylyRewardState", DaylyRewardStateText::Write(calendar)},
            {"missionState", MissionStateDictionary::Write(MissionStateDictionary::Of(profile))}};
}

// Only levels that were passed or attempted are written, under keys such as "L_7". A profile with
// no such level gives an empty object, not null.
json DatabaseManager::BuildLevelsStruct(const Profile& profile) {
    json levels = json::object();
    for (int n = 1; n <= kHighestLevel; ++n) {
        const LevelStats& stats = profile.levelStats[static_cast<size_t>(n)];
        if (stats.passed || stats.attempts != 0) {
            levels["L_" + std::to_string(n)] = LevelEntry(stats);
        }
    }
    return levels;
}

// Reads only the request copy of the queue, so MoveToRequest must come first; values queued later
// wait for another update. The numbers in the table below are differences: 50 coins spent goes up
// as -50. Monster, calendar and mission state are sent as whole values, and level results are read
// from the profile as it is now.
json DatabaseManager::BuildUpdateStruct(const TransactionsQueue& queue, const Profile& profile) {
    json profileData = json::object();
    const std::array<std::pair<const char*, int32_t>, 8> deltas{{
        {"coins", queue.coinsInRequest},
        {"mana", queue.manaInRequest},
        {"powerup1", queue.powerup1InRequest},
        {"powerup2", queue.powerup2InRequest},
        {"powerup3", queue.powerup3InRequest},
        {"powerup4", queue.powerup4InRequest},
        {"powerup5", queue.powerup5InRequest},
        {"removeAds", queue.removeAdsInRequest},
    }};
    for (const auto& [key, delta] : deltas) {
        // A zero difference is left out. Gains and losses that cancel, such as +20 and -20,
        // therefore send no key at all.
        if (delta != 0) {
            profileData[key] = delta;
        }
    }
    // Zero stands for no monster to report, so an id of 0 is never sent.
    if (queue.monsterInRequest != 0) {
        profileData["monster"] = queue.monsterInRequest;
    }
    if (queue.daylyRewardStateInRequest) {
        profileData["daylyRewardState"] =
            DaylyRewardStateText::Write(*queue.daylyRewardStateInRequest);
    }
    if (queue.missionStateInRequest) {
        profileData["missionState"] = MissionStateDictionary::Write(*queue.missionStateInRequest);
    }
    json levelsData = json::object();
    for (const int32_t n : queue.levelsInRequest) {
        // The profile has no record of a number outside its levels, and the server would
        // refuse the whole update for it, over and over.
        if (n >= 1 && n <= kHighestLevel) {
            // The key here is the bare number, "7", where the whole profile uses "L_7". A number
            // listed twice just writes the same entry again.
            levelsData[std::to_string(n)] = LevelEntry(profile.levelStats[static_cast<size_t>(n)]);
        }
    }
    // All three keys are present even when nothing was added to the two objects.
    return {{"profileData", std::move(profileData)},
            {"levelsData", std::move(levelsData)},
            {"maxLevel", profile.GetMaxLevel()}};
}

// Here maxLevel sits inside userData beside the language, while an update carries it at the top
// level. An update does not send the language.
json DatabaseManager::BuildNewProfileStruct(const Profile& profile) {
    return {{"userData", {{"language", LanguageName()}, {"maxLevel", profile.GetMaxLevel()}}},
            {"profileData", BuildProfileStruct(profile)},
            {"levelsData", BuildLevelsStruct(profile)}};
}
