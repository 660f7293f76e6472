/*
 * Reads a recorded game from JSON. Load fetches the level's packaged text and gives it to Parse,
 * which checks the shape and then each swap. Parse hands back the reason for a failure as text,
 * and Load logs it with the path. One bad swap rejects the whole list.
 */
#include "level/AutoplayerQueue.h"

#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "engine/platform/Log.h"

namespace {

// Takes an array of exactly two integers, row first; on anything else `cell` keeps its value.
bool ReadCell(const nlohmann::json& value, VectorGeneric2<int>& cell) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        return false;
    }
    cell = {value[0].get<int>(), value[1].get<int>()};
    return true;
}

}  // namespace

std::optional<AutoplayerQueue> AutoplayerQueue::Parse(std::string_view json, std::string& error) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("queue") ||
        !root["queue"].is_array()) {
        error = "not an object with a \"queue\" list";
        return std::nullopt;
    }
    AutoplayerQueue list;
    for (const nlohmann::json& item : root["queue"]) {
        AutoplayerQueueElement element;
        if (!item.is_object() || !item.contains("tile1") || !item.contains("tile2") ||
            !ReadCell(item["tile1"], element.tile1) || !ReadCell(item["tile2"], element.tile2)) {
            // The list holds the swaps read so far, so the message counts from 1.
            error = "swap " + std::to_string(list.queue.size() + 1) + " wants two cells";
            return std::nullopt;
        }
        const auto delay = item.find("delay");
        // A missing delay leaves 0; a present one must be an integer, so 1.5 is refused.
        if (delay != item.end()) {
            if (!delay->is_number_integer()) {
                error = "swap " + std::to_string(list.queue.size() + 1) + " has no whole delay";
                return std::nullopt;
            }
            element.delay = delay->get<int>();
        }
        list.queue.push_back(element);
    }
    return list;
}

std::optional<AutoplayerQueue> AutoplayerQueue::Load(int levelNumber) {
    const std::string path = PathFor(levelNumber);
    const auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("AutoplayerQueue: no recorded game \"" + path + "\": " + text.error());
        return std::nullopt;
    }
    std::string error;
    std::optional<AutoplayerQueue> list = Parse(*text, error);
    if (!list) {
        engine::Log::Error("AutoplayerQueue: \"" + path + "\": " + error);
    }
    return list;
}
