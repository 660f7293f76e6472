/*
 * Turns the server's log files back into the updates they record. ReadServerLogs splits each file
 * into lines and passes each to ReadStoredUpdateLine, which gathers the key=value words after the
 * marker into a map and picks the numbers by name, so their order in the line does not matter. A
 * line that lacks a needed number gives no update rather than a partly filled one.
 */
#include "StoredUpdates.h"

#include <fstream>
#include <map>
#include <sstream>

namespace faultload {

namespace {

constexpr const char* kUpdate = " stored UpdateProfile ";
constexpr const char* kWholeProfile = " stored AddNewProfile ";

// The whole value must be a number: "12" gives 12, while "12x", an empty value or one too large
// for the type gives nothing.
std::optional<int64_t> Number(const std::map<std::string, std::string>& fields,
                              const std::string& key) {
    const auto found = fields.find(key);
    if (found == fields.end()) {
        return std::nullopt;
    }
    try {
        size_t used = 0;
        const int64_t value = std::stoll(found->second, &used);
        return used == found->second.size() ? std::optional<int64_t>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<StoredUpdate> ReadStoredUpdateLine(const std::string& line) {
    const size_t at = line.find(kUpdate);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::map<std::string, std::string> fields;
    std::istringstream words(line.substr(at + std::string(kUpdate).size()));
    for (std::string word; words >> word;) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos) {
            // Words without '=' are skipped; if a key comes twice, the later value stands.
            fields[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    // The last key of the line: its presence says the line is whole.
    if (fields.count("missionState") == 0) {
        return std::nullopt;
    }
    StoredUpdate update;
    const auto stamp = Number(fields, "saveTimestamp");
    const auto coins = Number(fields, "coins");
    const auto mana = Number(fields, "mana");
    const auto removeAds = Number(fields, "removeAds");
    const auto monster = Number(fields, "monster");
    if (!stamp || !coins || !mana || !removeAds || !monster) {
        return std::nullopt;
    }
    update.saveTimestamp = *stamp;
    update.deltas.coins = *coins;
    update.deltas.mana = *mana;
    // The log counts powerups from 1, the array from 0: "powerup1" goes to powerups[0].
    for (size_t k = 0; k < update.deltas.powerups.size(); ++k) {
        const auto count = Number(fields, "powerup" + std::to_string(k + 1));
        if (!count) {
            return std::nullopt;
        }
        update.deltas.powerups[k] = *count;
    }
    update.removeAds = *removeAds;
    update.monster = *monster;
    return update;
}

ServerLogRecord ReadServerLogs(const std::vector<std::filesystem::path>& files) {
    ServerLogRecord record;
    for (const std::filesystem::path& file : files) {
        // A file that cannot be opened reads as empty and adds nothing.
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        size_t start = 0;
        // Only text ended by a newline becomes a line: of "a\nb" just "a" is read, and the cut-off
        // tail is dropped.
        for (size_t newline; (newline = text.find('\n', start)) != std::string::npos;
             start = newline + 1) {
            const std::string line = text.substr(start, newline - start);
            if (const std::optional<StoredUpdate> update = ReadStoredUpdateLine(line)) {
                record.updates.push_back(*update);
            } else if (line.find(kWholeProfile) != std::string::npos) {
                ++record.wholeProfiles;
            }
        }
    }
    return record;
}

}  // namespace faultload
