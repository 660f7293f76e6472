/*
 * Settles where the game's server is and how long a call may take, from the build's settings and
 * the environment. Both values are checked before use, and a bad one costs a warning, not the
 * start of the game: the time limit falls back to the struct's default, and the address stays
 * empty.
 */
#include "services/http/GameServerSettings.h"

#include <charconv>
#include <cstdlib>

#include "common/BuildSettings.h"
#include "engine/platform/Log.h"

namespace services::http {

namespace {

constexpr const char* kUrlVariable = "QUILLMERE_SERVER_URL";

std::chrono::milliseconds TimeoutFromBuild(std::chrono::milliseconds fallback) {
    const std::string_view text = QUILLMERE_SETTING_SERVER_CALL_TIMEOUT_SECONDS;
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be the number, so "15s" is refused and "2.5" gives 2500 ms. The test is
    // written !(seconds > 0.0) because from_chars also reads "nan", which would slip past seconds
    // <= 0.0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(seconds > 0.0) || seconds > 3600.0) {
        engine::Log::Warning("game server: call time limit \"" + std::string(text) +
                             "\" is no number of seconds; " +
                             std::to_string(fallback.count() / 1000) + " s it is");
        return fallback;
    }
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

}  // namespace

GameServerSettings GameServerSettings::FromBuild() {
    GameServerSettings settings;
    settings.callTimeout = TimeoutFromBuild(settings.callTimeout);
    const char* fromEnvironment = std::getenv(kUrlVariable);
    const std::string_view url =
        fromEnvironment != nullptr ? fromEnvironment : QUILLMERE_SETTING_SERVER_URL;
    // An empty address is a choice and not a mistake, so it passes without a warning.
    if (url.empty()) {
        return settings;
    }
    if (std::optional<std::string> usable = UsableUrl(url)) {
        settings.url = std::move(*usable);
    } else {
        engine::Log::Warning(
            std::string("game server: the address ") +
            (fromEnvironment != nullptr ? "in QUILLMERE_SERVER_URL" : "of the build") +
            " is no http:// or https:// address of a host; the game plays "
            "without its server");
    }
    return settings;
}

std::optional<std::string> GameServerSettings::UsableUrl(std::string_view url) {
    while (!url.empty() && url.back() == '/') {
        url.remove_suffix(1);
    }
    size_t hostStart = 0;
    if (url.starts_with("http://")) {
        hostStart = 7;
    } else if (url.starts_with("https://")) {
        hostStart = 8;
    } else {
        return std::nullopt;
    }
    if (url.size() == hostStart) {
        return std::nullopt;
    }
    for (const char c : url) {
        // No query, fragment, credentials, blanks or control characters: the clients add
        // paths of their own to it.
        if (c == '?' || c == '#' || c == '@' || c == ' ' || static_cast<unsigned char>(c) < 0x20 ||
            c == 0x7F) {
            return std::nullopt;
        }
    }
    return std::string(url);
}

}  // namespace services::http
