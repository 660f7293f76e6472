#include "SyncLedger.h"

#include <algorithm>
#include <utility>

namespace faultload {

namespace {

constexpr const char* kUpdatePath = "/functions/UpdateProfile";

int64_t Integer(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

}  // namespace

std::optional<Counters> UpdateDeltas(const std::string& body) {
    const nlohmann::json call = nlohmann::json::parse(body, nullptr, false);
    if (!call.is_object() || !call.contains("data") || !call["data"].is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& data = call["data"];
    if (!data.contains("profileData") || !data["profileData"].is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& profile = data["profileData"];
    Counters deltas;
    deltas.coins = Integer(profile, "coins");
    deltas.mana = Integer(profile, "mana");
    for (size_t k = 0; k < deltas.powerups.size(); ++k) {
        deltas.powerups[k] = Integer(profile, ("powerup" + std::to_string(k + 1)).c_str());
    }
    return deltas;
}

std::optional<int64_t> AnswerStamp(const std::string& body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("result") || !answer["result"].is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& result = answer["result"];
    const auto stamp = result.find("saveTimestamp");
    if (stamp == result.end() || !stamp->is_number_integer()) {
        return std::nullopt;
    }
    return stamp->get<int64_t>();
}

SyncLedger::SyncLedger(int devices) : devices_(static_cast<size_t>(devices)) {}

void SyncLedger::Heard(const Exchange& exchange) {
    std::lock_guard lock(mutex_);
    ++calls_.calls;
    switch (exchange.fate) {
        case Fate::Answer500:
            ++calls_.answered500;
            return;
        case Fate::CloseBeforeForward:
            ++calls_.closedBeforeForwarding;
            return;
        case Fate::DropReply:
        case Fate::Pass:
            break;
    }
    if (exchange.serverDown) {
        ++calls_.metServerDown;
        return;
    }
    const bool update = exchange.path == kUpdatePath;
    if (exchange.forwarded && exchange.status == 0) {
        ++calls_.cutByServerKill;
        if (update) {
            if (const std::optional<Counters> deltas = UpdateDeltas(exchange.requestBody)) {
                cut_.push_back(*deltas);
            }
        }
        return;
    }
    if (exchange.held) {
        ++calls_.heldForDeviceKill;
        return;
    }
    if (exchange.fate == Fate::DropReply && exchange.status != 0) {
        ++calls_.droppedReplies;
        return;
    }
    if (update && exchange.delivered && exchange.status == 200) {
        if (const std::optional<int64_t> stamp = AnswerStamp(exchange.replyBody)) {
            ++calls_.updatesAnswered;
            devices_.at(static_cast<size_t>(exchange.device)).sinceStart.push_back(*stamp);
        }
    }
}

void SyncLedger::Reported(int /*device*/, const nlohmann::json& reported) {
    std::lock_guard lock(mutex_);
    ++reports_;
    Counters deltas;
    deltas.coins = reported.value("coins", int64_t{0});
    deltas.mana = reported.value("mana", int64_t{0});
    const std::vector<int64_t> powerups =
        reported.value("powerups", std::vector<int64_t>(deltas.powerups.size(), 0));
    for (size_t k = 0; k < deltas.powerups.size() && k < powerups.size(); ++k) {
        deltas.powerups[k] = powerups[k];
    }
    made_ += deltas;
    removeAds_ += reported.value("removeAds", int64_t{0});
    monster_ = std::max(monster_, reported.value("monster", int64_t{0}));
    if (const auto found = reported.find("levelStats"); found != reported.end()) {
        for (const auto& [number, stats] : found->items()) {
            LevelResult result;
            result.passed = stats.value("PS", false);
            result.attempts = stats.value("AT", int64_t{0});
            result.bestScore = stats.value("BS", int64_t{0});
            result.stars = stats.value("ST", int64_t{0});
            levels_[std::stoi(number)].Raise(result);
        }
    }
}

void SyncLedger::DeviceKilled(int device) {
    std::lock_guard lock(mutex_);
    DeviceAnswers& answers = devices_.at(static_cast<size_t>(device));
    answers.ofKilledLife.insert(answers.ofKilledLife.end(), answers.sinceStart.begin(),
                                answers.sinceStart.end());
    answers.sinceStart.clear();
}

void SyncLedger::DeviceRestarted(int device, int64_t diskTimestamp) {
    std::lock_guard lock(mutex_);
    DeviceAnswers& answers = devices_.at(static_cast<size_t>(device));
    for (const int64_t stamp : answers.ofKilledLife) {
        // The queue on the disk had taken the answer in (its stamp or a later one) before the
        // kill, or it still holds the request, which goes out again.
        if (stamp <= diskTimestamp) {
            forGood_.insert(stamp);
        } else {
            lostWithKilledDevice_.insert(stamp);
        }
    }
    answers.ofKilledLife.clear();
}

std::vector<Counters> SyncLedger::TakeCutUpdates() {
    std::lock_guard lock(mutex_);
    return std::exchange(cut_, {});
}

void SyncLedger::StoredWithoutLogLine(const Counters& deltas, int count) {
    std::lock_guard lock(mutex_);
    unlogged_ += deltas;
    unloggedCount_ += count;
}

Counters SyncLedger::LostAnswers(const std::vector<StoredUpdate>& stored, int64_t after,
                                 int* count) const {
    std::lock_guard lock(mutex_);
    std::set<int64_t> reached = forGood_;
    for (const DeviceAnswers& answers : devices_) {
        // A device alive at the end took in every answer it got.
        reached.insert(answers.sinceStart.begin(), answers.sinceStart.end());
    }
    Counters lost = unlogged_;
    int lostCount = unloggedCount_;
    for (const StoredUpdate& update : stored) {
        if (update.saveTimestamp > after && reached.count(update.saveTimestamp) == 0) {
            lost += update.deltas;
            ++lostCount;
        }
    }
    if (count != nullptr) {
        *count = lostCount;
    }
    return lost;
}

Counters SyncLedger::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

int SyncLedger::reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::map<int, LevelResult> SyncLedger::levels() const {
    std::lock_guard lock(mutex_);
    return levels_;
}

int64_t SyncLedger::monster() const {
    std::lock_guard lock(mutex_);
    return monster_;
}

bool SyncLedger::removeAdsBought() const {
    std::lock_guard lock(mutex_);
    return removeAds_ > 0;
}

CallFigures SyncLedger::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int SyncLedger::lostWithKilledDevices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lostWithKilledDevice_.size());
}

int SyncLedger::storedWithoutLogLine() const {
    std::lock_guard lock(mutex_);
    return unloggedCount_;
}

}  // namespace faultload
