/*
 * Turns a daily-reward calendar into one line of text, four numbers with bars between them, and
 * back. Writing checks nothing; reading gives either a complete state with every number in range
 * or nothing at all.
 */
#include "app/sync/DaylyRewardStateText.h"

#include <vector>

#include "app/sync/DecimalText.h"
#include "common/SplitText.h"
#include "engine/time/DateTime.h"

namespace {

constexpr int kDays = 28;
constexpr int kMostSets = 4;

bool IsDateTimeTicks(int64_t ticks) {
    return ticks >= 0 && ticks <= engine::DateTime::kMaxTicks;
}

}  // namespace

// Day 5 of set 2 with both timestamps 0 gives "5|2|0|0". Read takes the parts by position, so the
// order must match.
std::string DaylyRewardStateText::Write(const DaylyRewardState& state) {
    return std::to_string(state.day) + "|" + std::to_string(state.set) + "|" +
           std::to_string(state.timestamp) + "|" + std::to_string(state.resetTimestamp);
}

std::optional<DaylyRewardState> DaylyRewardStateText::Read(std::string_view text, int setsCount) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = SplitText(text, '|');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    const std::optional<int32_t> day = DecimalText::ToInt(parts[0]);
    const std::optional<int32_t> set = DecimalText::ToInt(parts[1]);
    const std::optional<int64_t> timestamp = DecimalText::ToLong(parts[2]);
    const std::optional<int64_t> resetTimestamp = DecimalText::ToLong(parts[3]);
    if (!day || !set || !timestamp || !resetTimestamp) {
        return std::nullopt;
    }
    // Days count from 1 and sets from 0. The set must be below both limits: with setsCount 3, set
    // 3 is refused although kMostSets would allow it.
    if (*day < 1 || *day > kDays || *set < 0 || *set >= kMostSets || *set >= setsCount ||
        !IsDateTimeTicks(*timestamp) || !IsDateTimeTicks(*resetTimestamp)) {
        return std::nullopt;
    }
    return DaylyRewardState{*day, *set, *timestamp, *resetTimestamp};
}
