/*
 * Keeps the books, under one mutex, on what the devices made, sent and heard, so that LostAnswers
 * can add up stored updates whose answers no device took in. Heard files each update call under
 * its device's present life, DeviceKilled moves those calls aside, and DeviceRestarted uses the
 * queue found on disk to decide which of their answers survived. A killed life's calls must
 * therefore all be heard before DeviceKilled, and that must come before DeviceRestarted, or calls
 * are judged with the wrong life.
 */
#include "SyncLedger.h"

#include <algorithm>
#include <utility>

namespace faultload {

namespace {

constexpr const char* kUpdatePath = "/functions/UpdateProfile";

// A missing key and a value that is not an integer, such as 1.5 or a text, both count as 0.
int64_t Integer(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

}  // namespace

std::optional<UpdateContent> ReadUpdateContent(const std::string& body) {
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which fails
    // the is_object test below.
    const nlohmann::json call = nlohmann::json::parse(body, nullptr, false);
    if (!call.is_object() || !call.contains("data") || !call["data"].is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& data = call["data"];
    if (!data.contains("profileData") || !data["profileData"].is_object()) {
        return std::nullopt;
    }
    const nlohmann::json& profile = data["profileData"];
    UpdateContent content;
    content.deltas.coins = Integer(profile, "coins");
    content.deltas.mana = Integer(profile, "mana");
    for (size_t k = 0; k < content.deltas.powerups.size(); ++k) {
        content.deltas.powerups[k] = Integer(profile, ("powerup" + std::to_string(k + 1)).c_str());
    }
    content.removeAds = Integer(profile, "removeAds");
    content.monster = Integer(profile, "monster");
    if (const auto levels = data.find("levelsData"); levels != data.end() && levels->is_object()) {
        for (const auto& [number, entry] : levels->items()) {
            // Only the level numbers matter here, not their results. Keys are numbers as text:
            // "12" gives 12.
            content.levels.insert(std::stoi(number));
        }
    }
    return content;
}

UpdateContent ReadRequestCopy(const nlohmann::json& report) {
    UpdateContent content;
    content.deltas.coins = report.value("coins", int64_t{0});
    content.deltas.mana = report.value("mana", int64_t{0});
    // A default is used only when the key is missing; a value of an incompatible type throws. A
    // shorter list leaves the remaining powerups at their initial value.
    const std::vector<int64_t> powerups =
        report.value("powerups", std::vector<int64_t>(content.deltas.powerups.size(), 0));
    for (size_t k = 0; k < content.deltas.powerups.size() && k < powerups.size(); ++k) {
        content.deltas.powerups[k] = powerups[k];
    }
    content.removeAds = report.value("removeAds", int64_t{0});
    content.monster = report.value("monster", int64_t{0});
    for (const int level : report.value("levels", std::vector<int>())) {
        content.levels.insert(level);
    }
    return content;
}

// Gives the saveTimestamp inside the answer's "result" object, the value by which LostAnswers
// matches an answer to a line of the server's log.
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
    // Every update a device sent counts, faulted or not: it went out after the queue holding
    // it was on the disk.
    const std::optional<UpdateContent> update =
        exchange.path == kUpdatePath ? ReadUpdateContent(exchange.requestBody) : std::nullopt;
    if (update) {
        UpdateCall call{exchange.arrival, *update, std::nullopt};
        // `answered` stays empty unless the device really got a 200, so a dropped or held reply is
        // kept as a call without an answer.
        if (exchange.delivered && exchange.status == 200) {
            call.answered = AnswerStamp(exchange.replyBody);
            ++calls_.updatesAnswered;
        }
        devices_.at(static_cast<size_t>(exchange.device)).sinceStart.push_back(call);
    }
    // These two fates end at the proxy and return at once, which is why the update was filed
    // above. The checks after the switch count a call at most once, in their order: a held reply
    // whose fate was DropReply counts as held. An ordinary answered call adds to none of them.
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
    } else if (exchange.forwarded && exchange.status == 0) {
        ++calls_.cutByServerKill;
        if (update) {
            // Without an answer it is open whether the server stored the update before it died, so
            // its deltas wait here for TakeCutUpdates.
            cut_.push_back(update->deltas);
        }
    } else if (exchange.held) {
        ++calls_.heldForDeviceKill;
    } else if (exchange.fate == Fate::DropReply && exchange.status != 0) {
        ++calls_.droppedReplies;
    }
}

// Counters and removeAds are summed, so each report may hold only what is new and must be passed
// in once. Monster and level results keep the highest value and can be repeated without harm.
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
    // Appended, not assigned: if a device is killed again before DeviceRestarted runs, the calls
    // of both lives are judged together.
    answers.ofKilledLife.insert(answers.ofKilledLife.end(), answers.sinceStart.begin(),
                                answers.sinceStart.end());
    answers.sinceStart.clear();
}

void SyncLedger::DeviceRestarted(int device, const QueueOnDisk& disk) {
    std::lock_guard lock(mutex_);
    DeviceAnswers& answers = devices_.at(static_cast<size_t>(device));
    std::vector<UpdateCall> life = std::exchange(answers.ofKilledLife, {});
    const UpdateCall* last = nullptr;
    for (const UpdateCall& call : life) {
        // Compares arrival numbers instead of list order, because calls are filed when they end,
        // which need not be the order in which they came in.
        if (call.answered && (last == nullptr || call.arrival > last->arrival)) {
            last = &call;
        }
    }
    for (const UpdateCall& call : life) {
        // `last` points into `life`, so `life` must not change until the end of this method.
        // Answers before the last one count as taken in without a look at the disk.
        if (call.answered && &call != last) {
            forGood_.insert(*call.answered);
        }
    }
    if (last == nullptr) {
        return;
    }
    bool sentAnother = false;
    for (const UpdateCall& call : life) {
        // A call that came in after the last answered one is taken as proof that the device had
        // moved on from that answer.
        sentAnother = sentAnother || call.arrival > last->arrival;
    }
    // The answer is lost only if no later call was sent, the disk's timestamp is older than the
    // answer and the same request is still queued there. With an answer of 500, a disk timestamp
    // of 400 and an equal request it is lost; with a disk timestamp of 500 it was taken in.
    const bool takenIn = sentAnother || disk.timestamp >= *last->answered || !disk.inRequest ||
                         !(disk.request == last->content);
    if (takenIn) {
        forGood_.insert(*last->answered);
    } else {
        lostWithKilledDevice_.insert(*last->answered);
    }
}

std::vector<Counters> SyncLedger::TakeCutUpdates() {
    std::lock_guard lock(mutex_);
    // Empties the list as it hands it over, so each cut update is given out once.
    return std::exchange(cut_, {});
}

// `deltas` is the sum over all `count` updates; it is not multiplied here.
void SyncLedger::StoredWithoutLogLine(const Counters& deltas, int count) {
    std::lock_guard lock(mutex_);
    unlogged_ += deltas;
    unloggedCount_ += count;
}

Counters SyncLedger::LostAnswers(const std::vector<StoredUpdate>& stored, int64_t after,
                                 int* count) const {
    std::lock_guard lock(mutex_);
    // Works on a copy, so asking changes nothing and can be repeated while devices are still
    // running.
    std::set<int64_t> reached = forGood_;
    for (const DeviceAnswers& answers : devices_) {
        // A device alive at the end took in every answer it got.
        for (const UpdateCall& call : answers.sinceStart) {
            if (call.answered) {
                reached.insert(*call.answered);
            }
        }
    }
    // Starts from the updates without a log line, since `stored` cannot show them.
    Counters lost = unlogged_;
    int lostCount = unloggedCount_;
    for (const StoredUpdate& update : stored) {
        // Stamps up to and including `after` are left out. With `after` 100, stored stamps 100,
        // 150 and 200, and only 150 reached, just the update of 200 is lost.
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
    // Returned as a copy made under the lock, so the caller can go through it while reports still
    // come in.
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
    // Counts distinct timestamps: the same stamp lost twice counts once.
    return static_cast<int>(lostWithKilledDevice_.size());
}

int SyncLedger::storedWithoutLogLine() const {
    std::lock_guard lock(mutex_);
    return unloggedCount_;
}

}  // namespace faultload
