#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "app/sync/DatabaseManager.h"
#include "engine/platform/Log.h"

// The sync's own account of what it does, in lines that begin "DatabaseManager: ", for whoever
// switches DatabaseManager::logingEnabled on. A line made from values is given as a function,
// so that it is only made when it is written and a report costs no more than the change it
// records. Errors the game must hear of whatever the switch says go to engine::Log directly.
struct SyncLog {
    static constexpr std::string_view kPrefix = "DatabaseManager: ";

    static void Trace(std::string_view line) {
        if (DatabaseManager::logingEnabled) {
            engine::Log::Info(std::string(kPrefix) + std::string(line));
        }
    }

    template <class Line>
    requires std::is_invocable_r_v<std::string, Line>
    static void Trace(Line line) {
        if (DatabaseManager::logingEnabled) {
            engine::Log::Info(std::string(kPrefix) + line());
        }
    }

    // Always written, with the prefix.
    static void Error(const std::string& line) { engine::Log::Error(std::string(kPrefix) + line); }
};
