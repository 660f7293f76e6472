/*
 * Turns the sync's log lines into running totals. The constructor registers a log sink that passes
 * each line to Heard, which picks out reports by prefix and adds them up. Take hands the totals
 * over as JSON and zeroes them under the same mutex, so a report counts in one take only. The
 * destructor removes the sink because its lambda holds this.
 */
#include "SyncTally.h"

#include <charconv>
#include <string>

#include "engine/platform/Log.h"

namespace {

constexpr std::string_view kDelta = "DatabaseManager: delta event ";
constexpr std::string_view kDaylyReward = "DatabaseManager: dayly reward state event";
constexpr std::string_view kMission = "DatabaseManager: mission state event";

std::optional<int32_t> Number(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "50" and "-50" pass, while "", "+50" and "50 x" give
    // nullopt, as does a value beyond 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

SyncTally::SyncTally() {
    sink_ =
        engine::Log::AddSink([this](engine::Log::Level, std::string_view line) { Heard(line); });
}

SyncTally::~SyncTally() {
    engine::Log::RemoveSink(sink_);
}

void SyncTally::Heard(std::string_view line) {
    std::lock_guard lock(mutex_);
    if (line.starts_with(kDaylyReward) || line.starts_with(kMission)) {
        ++snapshots_;
        return;
    }
    if (!line.starts_with(kDelta)) {
        return;
    }
    line.remove_prefix(kDelta.size());
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return;
    }
    const std::string_view kind = line.substr(0, space);
    const std::optional<int32_t> value = Number(line.substr(space + 1));
    if (!value) {
        return;
    }
    if (kind == "COINS") {
        coins_ += *value;
    } else if (kind == "MANA") {
        mana_ += *value;
    } else if (kind == "REMOVEADS") {
        removeAds_ += *value;
    } else if (kind == "LEVEL") {
        // A set, so a level reported twice before a take is listed once.
        levels_.insert(*value);
    } else if (kind == "MONSTER") {
        monster_ = std::max(monster_, *value);
    } else if (kind.starts_with("POWERUP") && kind.size() == 8 && kind[7] >= '1' &&
               kind[7] <= '5') {
        // "POWERUP3" adds to index 2; the digit check above keeps the index within the five slots.
        powerups_[static_cast<size_t>(kind[7] - '1')] += *value;
    }
}

nlohmann::json SyncTally::Take() {
    std::lock_guard lock(mutex_);
    nlohmann::json taken = {{"coins", coins_},         {"mana", mana_},     {"powerups", powerups_},
                            {"removeAds", removeAds_}, {"levels", levels_}, {"monster", monster_},
                            {"snapshots", snapshots_}};
    coins_ = mana_ = removeAds_ = 0;
    powerups_ = {};
    levels_.clear();
    monster_ = 0;
    snapshots_ = 0;
    return taken;
}
