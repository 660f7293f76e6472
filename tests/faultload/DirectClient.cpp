/*
 * Signs a player in over HTTP on the local machine and reads the server's record of that player
 * into plain structs. SignIn trades the name for a social token and that for a backend token,
 * which it stores; Download sends the stored token, and no authorization header at all before
 * SignIn. Failures surface as exceptions, be it a missing reply, a status other than 200 or an
 * absent JSON field.
 */
#include "DirectClient.h"

#include <httplib.h>

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace faultload {

namespace {

nlohmann::json PostJson(int port, const std::string& path, const nlohmann::json& body,
                        const std::string& bearer) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(30));
    httplib::Headers headers;
    if (!bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + bearer);
    }
    const httplib::Result reply = client.Post(path, headers, body.dump(), "application/json");
    // The result is empty when no reply came, so it is tested before the status is read.
    if (!reply || reply->status != 200) {
        throw std::runtime_error(
            path + " failed: " +
            (reply ? std::to_string(reply->status) + " " + reply->body : std::string("no answer")));
    }
    return nlohmann::json::parse(reply->body);
}

}  // namespace

void DirectClient::SignIn(int port) {
    const nlohmann::json social = PostJson(port, "/social/login", {{"name", player_}}, "");
    const nlohmann::json backend =
        PostJson(port, "/auth/signInWithSocialToken",
                 {{"accessToken", social.at("accessToken").get<std::string>()}}, "");
    token_ = backend.at("token").get<std::string>();
}

ServerRecord DirectClient::Download(int port) const {
    const nlohmann::json result =
        PostJson(port, "/functions/DownloadProfile", {{"data", nullptr}}, token_).at("result");
    // Refers into result, which has to stay alive as long as profile is used.
    const nlohmann::json& profile = result.at("profileData");
    ServerRecord record;
    record.saveTimestamp = result.at("saveTimestamp").get<int64_t>();
    record.counters.coins = profile.at("coins").get<int64_t>();
    record.counters.mana = profile.at("mana").get<int64_t>();
    for (size_t k = 0; k < record.counters.powerups.size(); ++k) {
        // The field names count from 1: index 0 reads powerup1 and index 4 reads powerup5.
        record.counters.powerups[k] = profile.at("powerup" + std::to_string(k + 1)).get<int64_t>();
    }
    record.removeAds = profile.at("removeAds").get<bool>();
    record.monster = profile.at("monster").get<int64_t>();
    for (const auto& [key, level] : result.at("levelsData").items()) {
        LevelResult stats;
        stats.passed = level.at("PS").get<bool>();
        stats.attempts = level.at("AT").get<int64_t>();
        stats.bestScore = level.at("BS").get<int64_t>();
        stats.stars = level.at("ST").get<int64_t>();
        // The level number follows two leading characters in the key, which are cut off first;
        // stoi throws when the rest does not begin with a number.
        record.levels[std::stoi(key.substr(2))] = stats;
    }
    return record;
}

}  // namespace faultload
